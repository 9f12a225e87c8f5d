#include "app/CAboutDlg.h"

#include "app/WebAddresses.h"
#include "platform/Dpi.h"
#include "res/resource.h"

#include <utility>

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_HELPINFO()
ON_WM_DPICHANGED()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX), m_wndLink(nullptr, FALSE) {}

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
    UniqueHandle<HICON, &::DestroyIcon> icon(LoadIconForDpi(IDR_MAINFRAME, 32, dpi));
    // The picture is the box's first control; it takes the icon's size.
    ::SendMessageA(::GetWindow(m_hWnd, GW_CHILD), STM_SETICON,
                   reinterpret_cast<WPARAM>(icon.get()), 0);
    m_icon = std::move(icon);
}

void CAboutDlg::OnDpiChanged(UINT nDpiX, UINT nDpiY, RECT* pRect) {
    CDialog::OnDpiChanged(nDpiX, nDpiY, pRect);
    ScaleIcon(nDpiX);
    m_wndLink.RescaleFont();
}

BOOL CAboutDlg::OnHelpInfo(HELPINFO*) {
    // Consumed here: otherwise the request would reach the main dialog, which opens this box.
    return FALSE;
}
