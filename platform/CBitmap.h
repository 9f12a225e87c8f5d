#ifndef VERINUM_PLATFORM_CBITMAP_H
#define VERINUM_PLATFORM_CBITMAP_H

#include "platform/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    // Loads from the program's own resources; the bitmap held before is released.
    BOOL LoadBitmap(UINT resourceId);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    HBITMAP GetSafeHandle() const { return static_cast<HBITMAP>(CGdiObject::GetSafeHandle()); }
    operator HBITMAP() const { return GetSafeHandle(); }
};

#endif
