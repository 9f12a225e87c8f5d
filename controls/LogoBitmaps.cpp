/*
 * Gives each known resource id its own slot, which Get fills and ChangeDpi swaps out with all the
 * others.
 */
#include "controls/LogoBitmaps.h"

#include "res/resource.h"

#include <utility>

namespace {
// Every logo measures this at 100 %.
constexpr SIZE kLogoSize = {50, 31};
} // namespace

HBITMAP LogoBitmaps::Get(int bitmapId) {
    if (!Known(bitmapId))
        return nullptr;
    CBitmap& bitmap = m_bitmaps[static_cast<size_t>(bitmapId - kFirstId)];
    // A failed load leaves the slot empty, so the next call tries again.
    if (!bitmap.GetSafeHandle())
        bitmap.Attach(
            LoadBitmapForDpi(static_cast<UINT>(bitmapId), IDB_SCALE_STEP, kLogoSize, m_dpi));
    return bitmap;
}

HBITMAP LogoBitmaps::Loaded(int bitmapId) const {
    return Known(bitmapId) ? m_bitmaps[static_cast<size_t>(bitmapId - kFirstId)].GetSafeHandle()
                           : nullptr;
}

LogoBitmaps LogoBitmaps::ChangeDpi(UINT dpi) {
    LogoBitmaps old;
    // The old bitmaps leave with their own DPI, and the empty slots fill at the new one.
    old.m_dpi = std::exchange(m_dpi, dpi);
    std::swap(old.m_bitmaps, m_bitmaps);
    return old;
}
