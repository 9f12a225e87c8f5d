/*
 * Shows message boxes over the program's windows and turns a caught exception into one.
 */
#include "platform/AfxMessageBox.h"

#include "platform/CWinApp.h"
#include "platform/CWnd.h"

#include <new>

int AfxMessageBox(const char* text, UINT type) {
    if ((type & MB_ICONMASK) == 0)
        type |= MB_ICONEXCLAMATION;
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->GetSafeHwnd() : nullptr;
    // A popup that is open over the main window becomes the owner, so the box does not appear
    // behind it.
    return ::MessageBoxA(owner ? ::GetLastActivePopup(owner) : nullptr, text, AfxGetAppName(),
                         type);
}

void AfxReportCaughtException() noexcept {
    try {
        // Rethrows the current exception to sort it by type; outside a handler this would
        // terminate the program.
        throw;
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory.", MB_OK | MB_ICONSTOP);
    } catch (...) {
        AfxMessageBox("An unexpected error stopped this command.", MB_OK | MB_ICONSTOP);
    }
}
