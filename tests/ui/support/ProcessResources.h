// What this process holds, counted in ways that also work under Wine, where
// GetGuiResources and the PrivateUsage counter always answer 0.
#ifndef VERINUM_TESTS_UI_SUPPORT_PROCESSRESOURCES_H
#define VERINUM_TESTS_UI_SUPPORT_PROCESSRESOURCES_H

#include <windows.h>

// Committed private memory, found by walking the address space: it grows in whole pages,
// and a heap commits many at a time.
SIZE_T PrivateBytes();
// The bytes of every heap block in use, to the byte, found by walking each of the
// process's heaps.
SIZE_T HeapBytesInUse();
// Live GDI objects of this process.
long LiveGdiObjects();
// True when LiveGdiObjects sees one more brush while one more brush lives.
bool GdiCountWorks();

#endif
