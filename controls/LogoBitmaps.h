// Issuer logo bitmaps at one DPI, each loaded at its first use and kept until the holder
// goes or its DPI changes: a logo control does not release the bitmap it is given, so
// loading one per use would pile them up, and releasing one while a control shows it would
// blank the logo.
#ifndef VERINUM_CONTROLS_LOGOBITMAPS_H
#define VERINUM_CONTROLS_LOGOBITMAPS_H

#include "platform/CBitmap.h"
#include "platform/Dpi.h"

#include <array>

class LogoBitmaps {
public:
    // The bitmap with that resource id (its id at 100 %), drawn for the holder's DPI; null
    // when it cannot be loaded.
    HBITMAP Get(int bitmapId);
    // The bitmap with that id if it is loaded, without loading it.
    HBITMAP Loaded(int bitmapId) const;

    UINT Dpi() const { return m_dpi; }
    // Takes another DPI. The bitmaps of the old one are handed back, for the caller to keep
    // until no control shows them any more.
    LogoBitmaps ChangeDpi(UINT dpi);

private:
    static constexpr int kFirstId = 137; // IDB_VISA
    static constexpr int kLastId = 151;  // IDB_VISA_GREY
    static bool Known(int bitmapId) { return bitmapId >= kFirstId && bitmapId <= kLastId; }

    UINT m_dpi = kDefaultDpi;
    std::array<CBitmap, kLastId - kFirstId + 1> m_bitmaps;
};

#endif
