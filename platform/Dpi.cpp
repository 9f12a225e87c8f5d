#include "platform/Dpi.h"

#include "platform/CWinApp.h"

#include <iterator>

namespace {
const char kDpiProperty[] = "Verinum.Dpi";
constexpr UINT kImageScaleDpi[] = {96, 120, 144, 192};

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Windows 10 1607 and later know each window's DPI; Windows 7 and 8.1 do not have the call.
GetDpiForWindowFunction FindGetDpiForWindow() {
    const HMODULE user32 = ::GetModuleHandleA("user32.dll");
    const FARPROC found = user32 ? ::GetProcAddress(user32, "GetDpiForWindow") : nullptr;
    return reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(found));
}

// The image drawn for the scale that serves the DPI, shrunk to the DPI's own size when it
// is larger; the image given is released when a copy replaces it.
HANDLE FitImage(HANDLE image, UINT type, SIZE size, SIZE drawn) {
    if (!image || (size.cx == drawn.cx && size.cy == drawn.cy))
        return image;
    return ::CopyImage(image, type, size.cx, size.cy, LR_COPYDELETEORG);
}
} // namespace

UINT GetWindowDpi(HWND hwnd) {
    if (const HANDLE told = ::GetPropA(::GetAncestor(hwnd, GA_ROOT), kDpiProperty))
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(told));
    static const GetDpiForWindowFunction getDpiForWindow = FindGetDpiForWindow();
    if (getDpiForWindow && hwnd) {
        if (const UINT dpi = getDpiForWindow(hwnd))
            return dpi;
    }
    // Before Windows 10 the system's DPI, the same for every window.
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

void SetWindowDpi(HWND topLevel, UINT dpi) {
    ::SetPropA(topLevel, kDpiProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(dpi)));
}

void ForgetWindowDpi(HWND topLevel) {
    ::RemovePropA(topLevel, kDpiProperty);
}

int ScaleToDpi(int length, UINT dpi) {
    return ::MulDiv(length, static_cast<int>(dpi), kDefaultDpi);
}

int ImageScaleIndex(UINT dpi) {
    int index = 0;
    while (index + 1 < static_cast<int>(std::size(kImageScaleDpi)) && kImageScaleDpi[index] < dpi)
        ++index;
    return index;
}

HICON LoadIconForDpi(UINT id, int size, UINT dpi) {
    const int drawn = ScaleToDpi(size, kImageScaleDpi[ImageScaleIndex(dpi)]);
    const int wanted = ScaleToDpi(size, dpi);
    const HANDLE icon = ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON,
                                     drawn, drawn, LR_DEFAULTCOLOR);
    return static_cast<HICON>(FitImage(icon, IMAGE_ICON, {wanted, wanted}, {drawn, drawn}));
}

HBITMAP LoadBitmapForDpi(UINT id, UINT idStep, SIZE size, UINT dpi) {
    const int index = ImageScaleIndex(dpi);
    const UINT scaledDpi = kImageScaleDpi[index];
    const HANDLE bitmap =
        ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id + idStep * index), IMAGE_BITMAP,
                     0, 0, LR_DEFAULTCOLOR);
    return static_cast<HBITMAP>(FitImage(
        bitmap, IMAGE_BITMAP, {ScaleToDpi(size.cx, dpi), ScaleToDpi(size.cy, dpi)},
        {ScaleToDpi(size.cx, scaledDpi), ScaleToDpi(size.cy, scaledDpi)}));
}
