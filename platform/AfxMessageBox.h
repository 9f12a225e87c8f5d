#ifndef VERINUM_PLATFORM_AFXMESSAGEBOX_H
#define VERINUM_PLATFORM_AFXMESSAGEBOX_H

#include <windows.h>

// The application's message box: captioned with the application's name, owned by the main
// window when there is one, with a warning icon unless the type names another.
int AfxMessageBox(const char* text, UINT type = MB_OK);

// Tells the user what the exception being handled stopped. Called from the handlers that
// keep every exception out of the system's code that called back into ours.
void AfxReportCaughtException() noexcept;

#endif
