#ifndef VERINUM_PLATFORM_CPOINT_H
#define VERINUM_PLATFORM_CPOINT_H

#include <windows.h>

struct CPoint : POINT {
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
    // The coordinates packed into a mouse message's lParam (signed, for multiple monitors).
    static CPoint FromLParam(LPARAM lParam) {
        return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    }
};

#endif
