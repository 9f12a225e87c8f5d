// The result field: its text stands on white, set off from the dialog's system colour; in
// high contrast, in the system's colours of a window.
#ifndef VERINUM_CONTROLS_CCOLOREDSTATIC_H
#define VERINUM_CONTROLS_CCOLOREDSTATIC_H

#include "platform/CBrush.h"
#include "platform/CStatic.h"

#include <memory>

extern const COLORREF g_resultBackColor;

class CColoredStatic : public CStatic {
public:
    CColoredStatic();

    // Tells screen readers that the text, a new verdict, is to be read out.
    void AnnounceText();

protected:
    void PreSubclassWindow() override;
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    LRESULT OnGetObject(DWORD dwFlags, DWORD dwObjectId);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // Null only when the brush could not be made; the dialog's colours then apply.
    std::unique_ptr<CBrush> m_pBrush;
};

#endif
