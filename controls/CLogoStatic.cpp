#include "controls/CLogoStatic.h"

#include "platform/AccessibleProxy.h"

#include <oleacc.h>

BEGIN_MESSAGE_MAP(CLogoStatic, CStatic)
ON_WM_GETOBJECT()
END_MESSAGE_MAP()

void CLogoStatic::Describe(const char* issuer, LogoBitmaps& colour, int colourBitmapId) {
    m_issuer = issuer;
    m_colour = &colour;
    m_colourBitmapId = colourBitmapId;
}

LRESULT CLogoStatic::OnGetObject(DWORD dwFlags, DWORD dwObjectId) {
    const auto shown = reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
    // The holder keeps the one colour bitmap of each issuer that the dialog hands out.
    const bool lit = m_colour && shown && shown == m_colour->Get(m_colourBitmapId);
    AccessibleFacts facts;
    facts.name = AccessibleText(m_issuer);
    facts.role = ROLE_SYSTEM_GRAPHIC;
    facts.addedState =
        STATE_SYSTEM_READONLY | (lit ? STATE_SYSTEM_CHECKED : STATE_SYSTEM_UNAVAILABLE);
    // A logo takes no focus: the system's proxy says otherwise of every static.
    facts.removedState = STATE_SYSTEM_FOCUSABLE;
    if (const LRESULT answer = AnswerAccessibleObject(m_hWnd, dwFlags, dwObjectId, facts))
        return answer;
    return Default();
}
