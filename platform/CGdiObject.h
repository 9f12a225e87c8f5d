// Drawing objects (bitmaps, brushes, pens, fonts) owned by exactly one wrapper each.
#ifndef VERINUM_PLATFORM_CGDIOBJECT_H
#define VERINUM_PLATFORM_CGDIOBJECT_H

#include "platform/UniqueHandle.h"

#include <windows.h>

class CGdiObject {
public:
    HGDIOBJ GetSafeHandle() const { return m_handle.get(); }
    // Null is taken too: a failed creation still drops the object held before, and returns FALSE.
    BOOL Attach(HGDIOBJ handle) {
        m_handle.reset(handle);
        return handle != nullptr;
    }
    HGDIOBJ Detach() { return m_handle.release(); }
    BOOL DeleteObject() {
        // Read before the reset: the result says whether an object was held, not whether GDI
        // deleted it.
        const BOOL held = m_handle ? TRUE : FALSE;
        m_handle.reset();
        return held;
    }

protected:
    CGdiObject() = default;

private:
    UniqueHandle<HGDIOBJ, &::DeleteObject> m_handle;
};

#endif
