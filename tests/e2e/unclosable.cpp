// A stand-in for Verinum that does not end when asked to: Enter shows the number typed as
// its result, as a check would, but Alt+F4 and Escape do nothing. make run's check must call
// that a failure, and end it.
#include "res/resource.h"

#include <windows.h>

namespace {

INT_PTR CALLBACK UnclosableProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) {
        return message == WM_INITDIALOG;
    }
    if (LOWORD(wParam) == IDOK) {
        char number[64] = {};
        ::GetDlgItemTextA(dialog, IDC_NUMBER, number, sizeof number);
        ::SetDlgItemTextA(dialog, IDC_RESULT, number);
    }
    // Closing the dialog (Alt+F4, Escape) comes as IDCANCEL, which ends nothing here.
    return TRUE;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ::DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_VERINUM_DIALOG), nullptr, &UnclosableProc, 0);
    return 0;
}
