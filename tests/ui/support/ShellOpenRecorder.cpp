#include "tests/ui/support/ShellOpenRecorder.h"

#include <shellapi.h>

namespace {

using ShellExecuteFunction = decltype(&::ShellExecuteA);

// The recorder in place; one at a time.
ShellOpenRecorder* g_recorder = nullptr;
ShellExecuteFunction g_shell = nullptr;

// Typed first, so that a recorder of another calling convention does not build.
ULONG_PTR Replacement(ShellExecuteFunction recorder) {
    return reinterpret_cast<ULONG_PTR>(recorder);
}

} // namespace

ShellOpenRecorder::ShellOpenRecorder()
    : m_patch("shell32.dll", "ShellExecuteA", Replacement(&Record)) {
    g_shell = reinterpret_cast<ShellExecuteFunction>(m_patch.Original());
    g_recorder = this;
}

ShellOpenRecorder::~ShellOpenRecorder() {
    g_recorder = nullptr;
    g_shell = nullptr;
}

HINSTANCE WINAPI ShellOpenRecorder::Record(HWND owner, const char* verb, const char* file,
                                           const char* parameters, const char* directory,
                                           int show) {
    // Called in place of a system function: nothing may leave it.
    try {
        if (g_recorder)
            g_recorder->m_opens.push_back({owner, verb ? verb : "", file ? file : "",
                                           parameters != nullptr, directory != nullptr, show});
    } catch (...) {
        return reinterpret_cast<HINSTANCE>(SE_ERR_OOM);
    }
    return g_shell(owner, verb, file, parameters, directory, show);
}
