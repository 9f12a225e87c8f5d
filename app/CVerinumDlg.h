// The main window: the number field, the verdict, the issuer logos, the commands and the
// clipboard exchange.
#ifndef VERINUM_APP_CVERINUMDLG_H
#define VERINUM_APP_CVERINUMDLG_H

#include "controls/CColoredStatic.h"
#include "controls/CEditFld.h"
#include "controls/CIconButton.h"
#include "controls/CLogoStatic.h"
#include "controls/LogoBitmaps.h"
#include "platform/CDialog.h"
#include "platform/ScaledImage.h"
#include "web/CWebBrowser2.h"
#include "web/CWebCtrlInterFace.h"

#include <array>

class CVerinumDlg : public CDialog {
public:
    explicit CVerinumDlg(CWnd* pParent = nullptr);
    ~CVerinumDlg() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnDpiChanged(UINT nDpiX, UINT nDpiY, RECT* pRect);
    void OnCutButton();
    void OnCopyButton();
    void OnPasteButton();
    void OnClearButton();
    void OnAboutButton();
    void OnCheck();

    DECLARE_MESSAGE_MAP()

private:
    bool CopyNumberToClipboard();
    void PasteNumber();
    void ShowAboutBox();
    void LoadSmallIcon(UINT dpi);

    LogoBitmaps m_bmpLogo;
    CEditFld m_editNumber;
    CWebBrowser2 m_browser;
    HICON m_hIcon;
    // The small icon holds an image for each scale: it is loaded in the size of the window's
    // DPI when the window opens, and owned, since a shared icon keeps the size it was first
    // loaded in.
    ScaledImage m_smallIcon;
    HICON m_hSmallIcon = nullptr;
    CWebCtrlInterFace* m_pWebHost; // one counted reference, or null
    CIconButton m_btnCut;
    CIconButton m_btnCopy;
    CIconButton m_btnPaste;
    CIconButton m_btnClear;
    CIconButton m_btnAbout;
    CIconButton m_btnCheck;
    CColoredStatic m_staticResult;
    // The issuers' logos, in the order of kLogoControls, as screen readers meet them.
    std::array<CLogoStatic, 6> m_logos;
};

#endif
