/*
 * Keeps one global pointer to the application object, set by its constructor and cleared by its
 * destructor, for the Afx functions to read.
 */
#include "platform/CWinApp.h"

#include <cstring>

namespace {
CWinApp* g_app = nullptr;

CString ExecutableBaseName() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/')
            name = p + 1;
    }
    // The search starts after the last separator, so a dot in a folder name is ignored:
    // C:\v1.2\tool.exe gives tool, and a name without a dot stays whole.
    const char* dot = std::strrchr(name, '.');
    return CString(name, dot ? static_cast<int>(dot - name) : static_cast<int>(std::strlen(name)));
}
} // namespace

CWinApp::CWinApp(const char* appName)
    : m_strAppName(appName ? CString(appName) : ExecutableBaseName()) {
    g_app = this;
}

CWinApp::~CWinApp() {
    g_app = nullptr;
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

const char* AfxGetAppName() {
    static const CString fallback = ExecutableBaseName();
    return g_app ? g_app->m_strAppName.GetString() : fallback.GetString();
}

HINSTANCE AfxGetResourceHandle() {
    return ::GetModuleHandleA(nullptr);
}
