#include "platform/AfxMessageBox.h"

#include "platform/CWinApp.h"
#include "platform/CWnd.h"

int AfxMessageBox(const char* text, UINT type) {
    if ((type & MB_ICONMASK) == 0)
        type |= MB_ICONEXCLAMATION;
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->GetSafeHwnd() : nullptr;
    return ::MessageBoxA(owner ? ::GetLastActivePopup(owner) : nullptr, text, AfxGetAppName(), type);
}
