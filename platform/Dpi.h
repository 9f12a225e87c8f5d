// The display scale of windows: the one place that knows a window's DPI and what a length
// drawn at 96 DPI (100 %) comes to at another, and that picks an image by the size it is
// drawn at. Dialog layout scales by itself, in dialog units; whatever the program draws or
// sizes in pixels asks here.
#ifndef VERINUM_PLATFORM_DPI_H
#define VERINUM_PLATFORM_DPI_H

#include <windows.h>

// The DPI that lengths drawn at 100 % are given for.
constexpr UINT kDefaultDpi = USER_DEFAULT_SCREEN_DPI;

// The DPI of the window's monitor: the one Windows last announced to its top-level window
// (WM_DPICHANGED, recorded with SetWindowDpi), else the system's answer for the window.
UINT GetWindowDpi(HWND hwnd);
// Records the DPI that WM_DPICHANGED gave a top-level window, for it and its children.
void SetWindowDpi(HWND topLevel, UINT dpi);
// Removes what SetWindowDpi recorded, before the window goes.
void ForgetWindowDpi(HWND topLevel);

// A length given at 100 %, at that DPI.
int ScaleToDpi(int length, UINT dpi);

// The program's images are drawn at 100, 125, 150 and 200 %. For a DPI between two of
// these, the larger image is taken and shrunk: an image is never stretched up, unless the
// DPI is above 200 %. The index, 0 to 3, of the scale that serves this DPI.
int ImageScaleIndex(UINT dpi);

// An icon of the program's resources at `size` pixels at 100 %, for that DPI; the caller
// destroys it (DestroyIcon). Null when it cannot be loaded.
HICON LoadIconForDpi(UINT id, int size, UINT dpi);
// A bitmap drawn at each of the four scales: the one at 100 % has id `id` and measures
// `size`, the one at scale index k has id `id + idStep * k`. For that DPI; the caller
// deletes it (DeleteObject). Null when it cannot be loaded.
HBITMAP LoadBitmapForDpi(UINT id, UINT idStep, SIZE size, UINT dpi);

#endif
