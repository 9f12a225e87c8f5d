// How a control that takes the dialog manager's keys for itself still leaves it the one
// that moves the focus, and how it learns whether to show where the focus is.
#ifndef VERINUM_PLATFORM_DIALOGKEYS_H
#define VERINUM_PLATFORM_DIALOGKEYS_H

#include <windows.h>

// Whether a WM_GETDLGCODE message asks about this key going down (VK_TAB: Tab and
// Shift+Tab, with which the dialog manager moves the focus to the next or previous tab stop).
inline bool AsksAboutKey(const MSG* getDlgCode, WPARAM virtualKey) {
    const auto* key = reinterpret_cast<const MSG*>(getDlgCode->lParam);
    return key && key->message == WM_KEYDOWN && key->wParam == virtualKey;
}

// Whether the window shows the keyboard focus, as its dialog says: hidden while the dialog
// is used with the mouse alone, shown once the keyboard moves the focus.
inline bool ShowsFocusCues(HWND window) {
    return !(::SendMessageA(::GetAncestor(window, GA_ROOT), WM_QUERYUISTATE, 0, 0) &
             UISF_HIDEFOCUS);
}

#endif
