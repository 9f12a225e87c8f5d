#include "app/CAboutDlg.h"

#include "app/WebAddresses.h"
#include "platform/Dpi.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_HELPINFO()
ON_WM_DPICHANGED()
END_MESSAGE_MAP()

namespace {
// The About box's picture measures this at 100 %.
constexpr int kIconSize = 32;
} // namespace

CAboutDlg::CAboutDlg()
    : CDialog(IDD_ABOUTBOX), m_wndLink(nullptr, FALSE),
      m_icon(ScaledImage::Icon(IDR_MAINFRAME, kIconSize)) {}

BOOL CAboutDlg::OnInitDialog() {
    m_wndLink.SubclassDlgItem(IDC_HOMELINK, this);
    m_wndLink.m_target = HELP_URL;
    CDialog::OnInitDialog();
    // The template's icon is the one for 100 %.
    const UINT dpi = GetWindowDpi(m_hWnd);
    if (dpi != kDefaultDpi)
        ScaleIcon(dpi);
    return TRUE;
}

void CAboutDlg::ScaleIcon(UINT dpi) {
    m_icon.Load(dpi, [this](HANDLE icon) {
        // The picture is the box's first control; it takes the icon's size.
        ::SendMessageA(::GetWindow(m_hWnd, GW_CHILD), STM_SETICON, reinterpret_cast<WPARAM>(icon),
                       0);
    });
}

// The link follows the scale itself.
void CAboutDlg::OnDpiChanged(UINT nDpiX, UINT nDpiY, RECT* pRect) {
    CDialog::OnDpiChanged(nDpiX, nDpiY, pRect);
    ScaleIcon(nDpiX);
}

BOOL CAboutDlg::OnHelpInfo(HELPINFO*) {
    // Consumed here: otherwise the request would reach the main dialog, which opens this box.
    return FALSE;
}
