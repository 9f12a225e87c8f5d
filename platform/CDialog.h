// Dialogs from templates in the program's resources, run modally by our own loop so that
// every window on the way gets PreTranslateMessage before the dialog manager's keyboard
// handling.
#ifndef VERINUM_PLATFORM_CDIALOG_H
#define VERINUM_PLATFORM_CDIALOG_H

#include "platform/CDataExchange.h"
#include "platform/CFont.h"
#include "platform/CWnd.h"
#include "platform/DialogTemplate.h"

#include <string>

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Creates, shows and runs the dialog until it ends; -1 when it could not be created.
    virtual INT_PTR DoModal();
    // Creates the dialog without running it (the test programs drive it themselves).
    BOOL Create(CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    BOOL PreTranslateMessage(MSG* msg) override;
    // The window moved to a monitor of another scale: it takes the rectangle Windows
    // suggests, the DPI is recorded for it and its controls, its controls get the dialog's
    // font for that DPI, and each is told (WM_DPICHANGED_AFTERPARENT) to follow the scale
    // itself. A dialog that shows images of its own loads them again after calling this.
    void OnDpiChanged(UINT nDpiX, UINT nDpiY, RECT* pRect);
    // The window's keyboard cues: the focus is hidden until Tab or Alt has been pressed in
    // the dialog.
    LRESULT OnQueryUIState();
    // The system's colours changed (a high-contrast theme, say).
    void OnSysColorChange();
    void OnNcDestroy();

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL CreateIndirect(HWND owner);
    HWND FindOwner() const;
    void RunModalLoop();
    void EnableOwner();
    // The template's ActiveX items, as hosted controls in their place in the tab order.
    void CreateHostedControls();
    // Gives the controls the template's font at that DPI, in the face that serves it, unless
    // `always` is false and the dialog manager made just that font.
    void UseFontForDpi(UINT dpi, bool always);

    UINT m_templateId;
    CWnd* m_pParentWnd;
    const DialogTemplate* m_pCreatingTemplate = nullptr; // only while the window is made
    HWND m_disabledOwner = nullptr;                      // only while a modal run has it disabled
    // The template's font, and the one made for the window's DPI when the dialog manager's
    // does not serve it; kept while the window lives.
    std::wstring m_templateFace;
    WORD m_templatePointSize = 0;
    CFont m_font;
    bool m_continueModal = false;
    bool m_bFocusCues = false; // Tab or Alt was pressed in the dialog
    INT_PTR m_modalResult = -1;
};

#endif
