/*
 * An edit control whose selection is set by message; 0 to -1 selects everything.
 */
#ifndef VERINUM_PLATFORM_CEDIT_H
#define VERINUM_PLATFORM_CEDIT_H

#include "platform/CWnd.h"

class CEdit : public CWnd {
public:
    void SetSel(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
};

#endif
