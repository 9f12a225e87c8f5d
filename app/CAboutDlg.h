// The About box: product, version and maker, with a link that shows the maker's home page
// but opens the online help.
#ifndef VERINUM_APP_CABOUTDLG_H
#define VERINUM_APP_CABOUTDLG_H

#include "controls/CLinkLabel.h"
#include "platform/CDialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    BOOL OnInitDialog() override;

protected:
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    DECLARE_MESSAGE_MAP()

    CLinkLabel m_wndLink;
};

#endif
