/*
 * A solid-colour GDI brush, owned by its wrapper.
 */
#ifndef VERINUM_PLATFORM_CBRUSH_H
#define VERINUM_PLATFORM_CBRUSH_H

#include "platform/CGdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    /* The result is dropped here, so a failed creation shows only as a null GetSafeHandle. */
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
    HBRUSH GetSafeHandle() const { return static_cast<HBRUSH>(CGdiObject::GetSafeHandle()); }
    operator HBRUSH() const { return GetSafeHandle(); }
};

#endif
