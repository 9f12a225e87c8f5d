// The main window: the number field, the verdict, the issuer logos, the commands and the
// clipboard exchange.
#ifndef VERINUM_APP_CVERINUMDLG_H
#define VERINUM_APP_CVERINUMDLG_H

#include "controls/CColoredStatic.h"
#include "controls/CEditFld.h"
#include "controls/LogoBitmaps.h"
#include "platform/CButton.h"
#include "platform/CDialog.h"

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

    LogoBitmaps m_bmpLogo;
    CEditFld m_editNumber;
    HICON m_hIcon;
    HICON m_hSmallIcon;
    CButton m_btnCut;
    CButton m_btnCopy;
    CButton m_btnPaste;
    CButton m_btnClear;
    CButton m_btnAbout;
    CButton m_btnCheck;
    CColoredStatic m_staticResult;
};

#endif
