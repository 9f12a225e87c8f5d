// The window wrapper through which the main dialog holds the banner's WebBrowser control.
// Its state is the platform's window and control state; it adds only the calls it needs.
#ifndef VERINUM_WEB_CWEBBROWSER2_H
#define VERINUM_WEB_CWEBBROWSER2_H

#include "platform/CWnd.h"

class CWebBrowser2 : public CWnd {
public:
    // Creates a fresh WebBrowser control as a child window. The class name is not needed:
    // the control's class id decides. The program itself takes the control from its dialog
    // template instead.
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id);

    // Asks the control to load `url` (IWebBrowser2::Navigate); does nothing without a control.
    void Navigate(const char* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                  VARIANT* headers);
};

#endif
