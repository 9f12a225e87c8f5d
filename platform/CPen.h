/*
 * Wraps a GDI pen: creation hands the new HPEN to CGdiObject, and the typed GetSafeHandle casts
 * the base class's handle back for GDI calls.
 */
#ifndef VERINUM_PLATFORM_CPEN_H
#define VERINUM_PLATFORM_CPEN_H

#include "platform/CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(int style, int width, COLORREF colour) {
        return Attach(::CreatePen(style, width, colour));
    }
    HPEN GetSafeHandle() const { return static_cast<HPEN>(CGdiObject::GetSafeHandle()); }
    operator HPEN() const { return GetSafeHandle(); }
};

#endif
