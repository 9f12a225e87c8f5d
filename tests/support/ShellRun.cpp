/*
 * Runs a command through the shell with both output streams sent to files named after this
 * process, then reads the files back and deletes them. Because calls in one process share those
 * names, they must not overlap.
 */
#include "tests/support/ShellRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string ScratchBase() {
    return testing::TempDir() + "verinum-check." + std::to_string(getpid());
}

Outcome RunShell(const std::string& command) {
    const std::string out = ScratchBase() + ".out";
    const std::string err = ScratchBase() + ".err";
    // The parentheses make the redirections cover the whole command, even a list or a pipeline.
    const std::string redirected = "(" + command + ") >'" + out + "' 2>'" + err + "'";
    const int status = std::system(redirected.c_str());
    // The exit code below means something only for a normal exit, and this check records a failure
    // without stopping.
    EXPECT_TRUE(WIFEXITED(status)) << redirected;
    Outcome run{WEXITSTATUS(status), ReadFile(out), ReadFile(err)};
    for (const std::string& path : {out, err}) {
        std::remove(path.c_str());
    }
    return run;
}
