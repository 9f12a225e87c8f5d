#include "platform/AfxOle.h"
#include "platform/CWinApp.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    // A dialog-based application has done all its work when InitInstance returns.
    app->InitInstance();
    AfxOleTerm();
    return 0;
}
