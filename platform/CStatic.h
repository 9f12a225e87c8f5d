#ifndef VERINUM_PLATFORM_CSTATIC_H
#define VERINUM_PLATFORM_CSTATIC_H

#include "platform/CWnd.h"

class CStatic : public CWnd {
public:
    // Returns the bitmap shown before; the control does not release it.
    HBITMAP SetBitmap(HBITMAP bitmap) {
        return reinterpret_cast<HBITMAP>(
            SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
};

#endif
