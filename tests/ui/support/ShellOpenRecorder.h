// Records what this program asks the shell to open, for the life of the object, and passes
// each request on to the shell: the program's own import of SHELL32's ShellExecuteA is pointed
// at the recorder.
#ifndef VERINUM_TESTS_UI_SUPPORT_SHELLOPENRECORDER_H
#define VERINUM_TESTS_UI_SUPPORT_SHELLOPENRECORDER_H

#include "tests/ui/support/ImportPatch.h"

#include <windows.h>

#include <string>
#include <vector>

// One request as the program made it; a null text is kept apart from an empty one.
struct ShellOpen {
    HWND owner = nullptr;
    std::string verb;
    std::string file;
    bool hasParameters = false;
    bool hasDirectory = false;
    int show = 0;
};

class ShellOpenRecorder {
public:
    ShellOpenRecorder();
    ~ShellOpenRecorder();
    ShellOpenRecorder(const ShellOpenRecorder&) = delete;
    ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

    // The requests so far, in order. Only the test's own thread asks the shell.
    const std::vector<ShellOpen>& Opens() const { return m_opens; }

private:
    static HINSTANCE WINAPI Record(HWND owner, const char* verb, const char* file,
                                   const char* parameters, const char* directory, int show);

    std::vector<ShellOpen> m_opens;
    ImportPatch m_patch;
};

#endif
