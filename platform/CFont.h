/*
 * A GDI font made from a LOGFONT and owned by its wrapper; creating another replaces the one held.
 */
#ifndef VERINUM_PLATFORM_CFONT_H
#define VERINUM_PLATFORM_CFONT_H

#include "platform/CGdiObject.h"

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* logFont) {
        return Attach(::CreateFontIndirectA(logFont));
    }
    HFONT GetSafeHandle() const { return static_cast<HFONT>(CGdiObject::GetSafeHandle()); }
    operator HFONT() const { return GetSafeHandle(); }
};

#endif
