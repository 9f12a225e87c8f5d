// Issuer logo bitmaps, each loaded at its first use and kept until the holder goes: a logo
// control does not release the bitmap it is given, so loading one per use would pile them
// up, and releasing one while a control shows it would blank the logo.
#ifndef VERINUM_CONTROLS_LOGOBITMAPS_H
#define VERINUM_CONTROLS_LOGOBITMAPS_H

#include "platform/CBitmap.h"

#include <array>

class LogoBitmaps {
public:
    // The bitmap with that resource id, or null when it cannot be loaded.
    HBITMAP Get(int bitmapId);

private:
    static constexpr int kFirstId = 137; // IDB_VISA
    static constexpr int kLastId = 151;  // IDB_VISA_GREY
    std::array<CBitmap, kLastId - kFirstId + 1> m_bitmaps;
};

#endif
