// What this process holds, counted in ways that also work under Wine, where
// GetGuiResources and the PrivateUsage counter always answer 0.
#ifndef VERINUM_TESTS_UI_SUPPORT_PROCESSRESOURCES_H
#define VERINUM_TESTS_UI_SUPPORT_PROCESSRESOURCES_H

#include <windows.h>

// Committed private memory, found by walking the address space.
SIZE_T PrivateBytes();
// Live GDI objects of this process.
long LiveGdiObjects();
// True when LiveGdiObjects sees one more brush while one more brush lives.
bool GdiCountWorks();

#endif
