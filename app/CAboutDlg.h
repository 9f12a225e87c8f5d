// The About box: product, version and maker, with a link that shows the maker's home page
// but opens the online help.
#ifndef VERINUM_APP_CABOUTDLG_H
#define VERINUM_APP_CABOUTDLG_H

#include "controls/CLinkLabel.h"
#include "platform/CDialog.h"
#include "platform/ScaledImage.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    BOOL OnInitDialog() override;

protected:
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnDpiChanged(UINT nDpiX, UINT nDpiY, RECT* pRect);

    DECLARE_MESSAGE_MAP()

    CLinkLabel m_wndLink;

private:
    void ScaleIcon(UINT dpi);

    // The product's icon in the size of the box's DPI, once that is not 100 %.
    ScaledImage m_icon;
};

#endif
