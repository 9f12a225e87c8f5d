// Issuer logo bitmaps at one DPI, each loaded at its first use and kept until the holder
// goes or its DPI changes: a logo control does not release the bitmap it is given, so
// loading one per use would pile them up, and releasing one while a control shows it would
// blank the logo.
#ifndef VERINUM_CONTROLS_LOGOBITMAPS_H
#define VERINUM_CONTROLS_LOGOBITMAPS_H

#include "platform/Dpi.h"
#include "platform/ScaledImage.h"

#include <array>

class LogoBitmaps {
public:
    LogoBitmaps();

    // The bitmap with that resource id (its id at 100 %), drawn for the holder's DPI; null
    // when it cannot be loaded.
    HBITMAP Get(int bitmapId);

    UINT Dpi() const { return m_dpi; }
    // Takes another DPI. A bitmap that a logo control of `dialog` shows is loaded again in
    // the new size and handed to that control; the others are let go, to be loaded at their
    // next use.
    void ChangeDpi(UINT dpi, HWND dialog);

private:
    static constexpr int kFirstId = 137; // IDB_VISA
    static constexpr int kLastId = 151;  // IDB_VISA_GREY
    static bool Known(int bitmapId) { return bitmapId >= kFirstId && bitmapId <= kLastId; }

    UINT m_dpi = kDefaultDpi;
    std::array<ScaledImage, kLastId - kFirstId + 1> m_bitmaps;
};

#endif
