#ifndef VERINUM_TESTS_UI_SUPPORT_TIMESCALE_H
#define VERINUM_TESTS_UI_SUPPORT_TIMESCALE_H

#include <windows.h>

// A wait stretched by how much slower than Wine on the host this machine runs the program:
// VERINUM_TIME_SCALE, set where the tests run under emulation; 1 elsewhere.
DWORD ScaledTimeout(DWORD timeoutMs);

#endif
