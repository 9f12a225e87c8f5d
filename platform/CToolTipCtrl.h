// The system's tooltip control: a popup window owned by another window, destroyed with its
// object.
#ifndef VERINUM_PLATFORM_CTOOLTIPCTRL_H
#define VERINUM_PLATFORM_CTOOLTIPCTRL_H

#include "platform/CWnd.h"

class CToolTipCtrl : public CWnd {
public:
    // A tooltip window owned by `owner`; false when it could not be created.
    BOOL Create(CWnd* owner, DWORD style = 0);
};

#endif
