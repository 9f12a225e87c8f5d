#ifndef VERINUM_PLATFORM_CBUTTON_H
#define VERINUM_PLATFORM_CBUTTON_H

#include "platform/CWnd.h"

class CButton : public CWnd {
protected:
    // Owner-drawn buttons paint themselves from their parent's reflected WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

#endif
