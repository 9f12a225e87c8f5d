#include "controls/LogoBitmaps.h"

HBITMAP LogoBitmaps::Get(int bitmapId) {
    if (bitmapId < kFirstId || bitmapId > kLastId)
        return nullptr;
    CBitmap& bitmap = m_bitmaps[static_cast<size_t>(bitmapId - kFirstId)];
    if (!bitmap.GetSafeHandle())
        bitmap.LoadBitmap(static_cast<UINT>(bitmapId));
    return bitmap;
}
