// A static text control made into a hyperlink: underlined in the link colour, a hand pointer
// over it, and a click that has the shell open the target, after which it shows visited.
#ifndef VERINUM_CONTROLS_CLINKLABEL_H
#define VERINUM_CONTROLS_CLINKLABEL_H

#include "platform/CFont.h"
#include "platform/CStatic.h"
#include "platform/CString.h"

class CLinkLabel : public CStatic {
public:
    // A null target leaves it empty: the first click then takes the window's text.
    explicit CLinkLabel(const char* target = nullptr, BOOL selfDelete = FALSE);

    // What the shell opens on a click, kept apart from the text shown.
    CString m_target;

    // The shell's result: above 32 on success; 0 for an empty text, which is not opened.
    static INT_PTR ShellOpen(const char* text);

protected:
    void PostNcDestroy() override;

    LRESULT OnNcHitTest(CPoint point);
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    UINT OnGetDlgCode();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnPaint();
    LRESULT OnGetObject(DWORD dwFlags, DWORD dwObjectId);
    void OnDpiChangedAfterParent();

    DECLARE_MESSAGE_MAP()

private:
    // An underlined copy of the control's font, made the control's font too.
    void MakeUnderlineFont(BOOL redraw);
    // A click, Enter or Space: the shell opens the target, and the link shows visited.
    void Open();
    void RepaintOverParent();

    COLORREF m_textColor;
    CFont m_underlineFont;
    BOOL m_selfDelete;

    static const COLORREF s_linkColor;
    static const COLORREF s_visitedColor;
    // One hand cursor for the whole process, tried once and never destroyed.
    static HCURSOR s_handCursor;
    static bool s_handCursorTried;
};

#endif
