// An owner-drawn push button with an icon beside its caption that lights up (turns hot)
// while the pointer is over it. Hover is followed by holding the mouse capture while hot, so
// that the move that leaves the button still reaches it.
#ifndef VERINUM_CONTROLS_CICONBUTTON_H
#define VERINUM_CONTROLS_CICONBUTTON_H

#include "platform/CBitmap.h"
#include "platform/CButton.h"
#include "platform/CDC.h"
#include "platform/CToolTipCtrl.h"
#include "platform/Dpi.h"
#include "platform/ScaledImage.h"

class CIconButton : public CButton {
public:
    enum IconPlacement { ICONPOS_LEFT = 0, ICONPOS_ABOVE = 1 };

    CIconButton();
    ~CIconButton() override;

    // The second icon, when given, is shown while the button is neither hot nor pressed.
    // Icons are loaded in the size of the window's DPI, and again when that changes.
    void LoadIcons(UINT nIconId, UINT nIdleIconId = 0);

    void ResetIdleBackColor(BOOL bRepaint);
    void ResetIdleTextColor(BOOL bRepaint);
    void ResetHotBackColor(BOOL bRepaint);
    void ResetHotTextColor(BOOL bRepaint);

    COLORREF GetIdleBackColor() const { return m_clrIdleBack; }
    COLORREF GetIdleTextColor() const { return m_clrIdleText; }
    COLORREF GetHotBackColor() const { return m_clrHotBack; }
    COLORREF GetHotTextColor() const { return m_clrHotText; }
    BOOL IsDefaultButton() const { return m_bDefaultButton; }

protected:
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    void OnCaptureChanged(CWnd* pWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKillFocus(CWnd* pNewWnd);
    void OnMouseMove(UINT nFlags, CPoint point);
    UINT OnGetDlgCode();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnUpdateUIState(UINT nAction, UINT nUIElement);
    LRESULT OnGetObject(DWORD dwFlags, DWORD dwObjectId);
    void OnSysColorChange();
    void OnDpiChangedAfterParent();

    DECLARE_MESSAGE_MAP()

    // Options: the dialog keeps the values set here; a derived class may change them.
    int m_nIconPlacement = ICONPOS_LEFT;
    BOOL m_bCaptionVisible = TRUE;
    BOOL m_bFlatFrame = TRUE;
    BOOL m_bFlatLook = TRUE;
    BOOL m_bHover = FALSE;
    BOOL m_bFlatFocusRect = FALSE;
    HCURSOR m_hButtonCursor = nullptr;
    CToolTipCtrl m_wndToolTip;
    HICON m_hHotIcon = nullptr;
    HICON m_hIdleIcon = nullptr;
    // Icons are sized in 8 bits: the button takes icons below 256 x 256 pixels.
    BYTE m_nIconHeight = 0;
    BYTE m_nIconWidth = 0;
    CDC m_dcBackdrop;
    CBitmap m_bmpBackdrop;
    HGDIOBJ m_pOldBackdropBmp = nullptr;
    BOOL m_bTransparent = FALSE;
    BOOL m_bDefaultButton = FALSE;
    COLORREF m_clrIdleBack = 0;
    COLORREF m_clrIdleText = 0;
    COLORREF m_clrHotBack = 0;
    COLORREF m_clrHotText = 0;

private:
    // A length in pixels at 100 %, for the DPI the icons were loaded for.
    int Scaled(int length) const;
    // Loads the icons for the DPI, and measures them.
    void LoadIconsFor(UINT dpi);
    void EnsureToolTip();
    void DrawIconImage(CDC* pDC, const CString& strCaption, const RECT* prcItem, RECT* prcCaption,
                       BOOL bPressed, BOOL bDisabled);
    void CopyParentBackground(CDC* pDC);
    void ResetColor(COLORREF& colour, int systemColour, BOOL bRepaint);

    UINT m_nDpi = kDefaultDpi;
    // The loaded icons, each destroyed once: with one id, both handles above are the hot one.
    ScaledImage m_hotImage;
    ScaledImage m_idleImage;
};

#endif
