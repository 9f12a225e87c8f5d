#include "controls/CColoredStatic.h"

#include "platform/AccessibleProxy.h"
#include "platform/HighContrast.h"

#include <oleacc.h>

const COLORREF g_resultBackColor = RGB(255, 255, 255);

BEGIN_MESSAGE_MAP(CColoredStatic, CStatic)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_GETOBJECT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CColoredStatic::CColoredStatic() : m_pBrush(std::make_unique<CBrush>(g_resultBackColor)) {
    if (!m_pBrush->GetSafeHandle())
        m_pBrush.reset();
}

HBRUSH CColoredStatic::CtlColor(CDC* pDC, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC)
        return nullptr;
    // Black on white is the user's to change: in high contrast the verdict stands in the
    // system's colours for text in a window.
    if (IsHighContrast()) {
        pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
        return ::GetSysColorBrush(COLOR_WINDOW);
    }
    if (!m_pBrush)
        return nullptr;
    pDC->SetBkColor(g_resultBackColor);
    return *m_pBrush;
}

void CColoredStatic::PreSubclassWindow() {
    // A verdict is read out when it comes, while the focus stays in the number field.
    MarkPoliteLiveRegion(m_hWnd);
    CStatic::PreSubclassWindow();
}

void CColoredStatic::OnDestroy() {
    UnmarkLiveRegion(m_hWnd);
    Default();
}

void CColoredStatic::AnnounceText() {
    AnnounceLiveRegion(m_hWnd);
}

LRESULT CColoredStatic::OnGetObject(DWORD dwFlags, DWORD dwObjectId) {
    // Named by the label before it, as the system names a field, with the verdict it shows.
    char label[128] = "";
    if (const HWND before = ::GetWindow(m_hWnd, GW_HWNDPREV))
        ::GetWindowTextA(before, label, sizeof label);
    CString text;
    GetWindowText(text);
    AccessibleFacts facts;
    facts.name = AccessibleText(label);
    if (!text.IsEmpty())
        facts.name += L" " + AccessibleText(text.GetString());
    facts.role = ROLE_SYSTEM_STATICTEXT;
    facts.addedState = STATE_SYSTEM_READONLY;
    facts.removedState = STATE_SYSTEM_FOCUSABLE;
    if (const LRESULT answer = AnswerAccessibleObject(m_hWnd, dwFlags, dwObjectId, facts))
        return answer;
    return Default();
}
