/*
 * Multiplies timeouts by a factor read from the environment once; unset, unreadable or below 2
 * means 1.
 */
#include "tests/ui/support/TimeScale.h"

#include <cstdlib>

DWORD ScaledTimeout(DWORD timeoutMs) {
    static const DWORD scale = [] {
        const char* text = std::getenv("VERINUM_TIME_SCALE");
        const long value = text ? std::strtol(text, nullptr, 10) : 1;
        return value > 1 ? static_cast<DWORD>(value) : 1UL;
    }();
    return timeoutMs * scale;
}
