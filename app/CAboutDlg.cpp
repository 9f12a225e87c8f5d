#include "app/CAboutDlg.h"

#include "app/WebAddresses.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX), m_wndLink(nullptr, FALSE) {}

BOOL CAboutDlg::OnInitDialog() {
    m_wndLink.SubclassDlgItem(IDC_HOMELINK, this);
    m_wndLink.m_target = HELP_URL;
    CDialog::OnInitDialog();
    return TRUE;
}

BOOL CAboutDlg::OnHelpInfo(HELPINFO*) {
    // Consumed here: otherwise the request would reach the main dialog, which opens this box.
    return FALSE;
}
