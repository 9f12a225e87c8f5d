// The yardstick for Verinum's start-up: the least that a dialog program from the same
// toolchain does to show a window, a template in memory of the main dialog's size and font,
// run modally. Escape, Enter or Alt+F4 ends it.
#include <windows.h>

namespace {

INT_PTR CALLBACK BareDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        ::EndDialog(dialog, 0);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// A DLGTEMPLATE, then no menu, the standard class, the caption, and the font; no controls.
struct alignas(4) BareTemplate {
    DLGTEMPLATE header;
    WORD menu;
    WORD windowClass;
    wchar_t caption[12];
    WORD pointSize;
    wchar_t font[14];
};

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    BareTemplate dialog{};
    dialog.header.style =
        DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    dialog.header.cx = 213;
    dialog.header.cy = 143;
    lstrcpyW(dialog.caption, L"Bare dialog");
    dialog.pointSize = 8;
    lstrcpyW(dialog.font, L"MS Sans Serif");
    ::DialogBoxIndirectParamA(instance, &dialog.header, nullptr, &BareDialogProc, 0);
    return 0;
}
