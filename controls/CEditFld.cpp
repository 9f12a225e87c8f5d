#include "controls/CEditFld.h"

#include "core/IssuerTable.h"
#include "platform/DialogKeys.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CEditFld, CEdit)
ON_WM_GETDLGCODE()
ON_WM_CHAR()
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
ON_WM_DPICHANGED_AFTERPARENT()
END_MESSAGE_MAP()

UINT CEditFld::OnGetDlgCode() {
    const UINT code = static_cast<UINT>(Default()) | DLGC_WANTCHARS;
    // Tab moves the focus on, as in any dialog. Every other key comes here as a character:
    // Enter checks rather than pressing a default button, and Escape leaves the window open.
    if (AsksAboutKey(GetCurrentMessage(), VK_TAB))
        return code;
    return code | DLGC_WANTALLKEYS;
}

void CEditFld::OnChar(UINT nChar, UINT, UINT) {
    if (nChar == '\r') {
        ::SendMessageA(GetParent(), WM_COMMAND, ID_MENU_CHECK, 0);
        return;
    }
    const bool digit = nChar >= '0' && nChar <= '9';
    const bool separator = nChar == '-' || nChar == ' ' || nChar == '.';
    if (digit || separator || nChar == '\b')
        Default();
    // Everything else is swallowed without a sound, Ctrl+C/V/X/Z included.
}

void CEditFld::OnChange() {
    const HWND parent = GetParent();
    for (const LogoControl& logo : kLogoControls) {
        ::SendDlgItemMessageA(parent, logo.controlId, STM_SETIMAGE, IMAGE_BITMAP,
                              reinterpret_cast<LPARAM>(m_bmpGrey.Get(logo.greyBitmapId)));
    }
    ::SetDlgItemTextA(parent, IDC_RESULT, "");
}

void CEditFld::OnDpiChangedAfterParent() {
    m_bmpGrey.ChangeDpi(GetWindowDpi(m_hWnd), GetParent());
}
