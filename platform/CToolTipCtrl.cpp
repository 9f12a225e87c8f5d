#include "platform/CToolTipCtrl.h"

#include "platform/CWinApp.h"

#include <commctrl.h>

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD style) {
    // The tooltip class belongs to the common controls, which register it on request.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&classes);
    HWND hwnd = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  owner ? owner->GetSafeHwnd() : nullptr, nullptr,
                                  AfxGetResourceHandle(), nullptr);
    return SubclassWindow(hwnd);
}
