// Runs a shell command as a script would, with its standard output and error going to
// files, and hands back what it wrote and how it ended. For the tests of the real
// verinum-check on Linux.
#ifndef VERINUM_TESTS_SUPPORT_SHELLRUN_H
#define VERINUM_TESTS_SUPPORT_SHELLRUN_H

#include <string>

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path);

// A path prefix in the test's scratch folder, named after this process so that parallel
// runs never share the files.
std::string ScratchBase();

Outcome RunShell(const std::string& command);

#endif
