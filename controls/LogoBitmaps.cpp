#include "controls/LogoBitmaps.h"

#include "core/IssuerTable.h"
#include "res/resource.h"

namespace {
// Every logo measures this at 100 %.
constexpr SIZE kLogoSize = {50, 31};

// The logo control of the dialog that shows the bitmap, or null.
HWND LogoShowing(HWND dialog, HANDLE bitmap) {
    for (const LogoControl& logo : kLogoControls) {
        const HWND control = ::GetDlgItem(dialog, logo.controlId);
        if (control && reinterpret_cast<HANDLE>(
                           ::SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0)) == bitmap)
            return control;
    }
    return nullptr;
}
} // namespace

LogoBitmaps::LogoBitmaps() {
    for (int id = kFirstId; id <= kLastId; ++id)
        m_bitmaps[static_cast<size_t>(id - kFirstId)] =
            ScaledImage::Bitmap(static_cast<UINT>(id), IDB_SCALE_STEP, kLogoSize);
}

HBITMAP LogoBitmaps::Get(int bitmapId) {
    if (!Known(bitmapId))
        return nullptr;
    ScaledImage& bitmap = m_bitmaps[static_cast<size_t>(bitmapId - kFirstId)];
    if (!bitmap.Get())
        bitmap.Load(m_dpi);
    return static_cast<HBITMAP>(bitmap.Get());
}

void LogoBitmaps::ChangeDpi(UINT dpi, HWND dialog) {
    if (dpi == m_dpi)
        return;
    m_dpi = dpi;
    for (ScaledImage& bitmap : m_bitmaps) {
        if (!bitmap.Get())
            continue;
        if (const HWND control = LogoShowing(dialog, bitmap.Get())) {
            bitmap.Load(dpi, [control](HANDLE scaled) {
                ::SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP,
                               reinterpret_cast<LPARAM>(scaled));
            });
        } else {
            bitmap.Reset();
        }
    }
}
