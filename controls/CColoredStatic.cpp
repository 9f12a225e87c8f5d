/*
 * Answers the control's own colour request, reflected back by its parent, with one white brush
 * that lasts as long as the control.
 */
#include "controls/CColoredStatic.h"

const COLORREF g_resultBackColor = RGB(255, 255, 255);

BEGIN_MESSAGE_MAP(CColoredStatic, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CColoredStatic::CColoredStatic() : m_pBrush(std::make_unique<CBrush>(g_resultBackColor)) {
    if (!m_pBrush->GetSafeHandle())
        m_pBrush.reset();
}

HBRUSH CColoredStatic::CtlColor(CDC* pDC, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC || !m_pBrush)
        return nullptr;
    // The brush does not colour the cells behind the letters; this does.
    pDC->SetBkColor(g_resultBackColor);
    return *m_pBrush;
}
