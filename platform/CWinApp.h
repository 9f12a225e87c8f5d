// The one application object. WinMain finds it, calls InitInstance and ends.
#ifndef VERINUM_PLATFORM_CWINAPP_H
#define VERINUM_PLATFORM_CWINAPP_H

#include "platform/CString.h"

#include <windows.h>

class CWnd;

class CWinApp {
public:
    // With no name, the application is named after its executable file.
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // A dialog-based application runs its dialog here and returns FALSE to end.
    virtual BOOL InitInstance() { return FALSE; }

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
};

// The application object, or null in a program that has none (the test programs).
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();
HINSTANCE AfxGetResourceHandle();

#endif
