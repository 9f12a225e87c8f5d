// The window wrapper through which the main dialog holds the banner's WebBrowser control.
// Its state is the platform's window and control state, and the connection of the sink
// that puts a plain panel in place of a page that cannot be had.
#ifndef VERINUM_WEB_CWEBBROWSER2_H
#define VERINUM_WEB_CWEBBROWSER2_H

#include "platform/CWnd.h"
#include "platform/EventConnection.h"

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

    // From now until the control goes, a load that fails shows a plain panel in the dialog's
    // face colour instead of the control's error page, and a later load of `address` (the
    // sink keeps a copy of it) that succeeds shows the page again. Does nothing without a
    // control.
    void ShowPanelWhenLoadsFail(const char* address);

protected:
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    EventConnection m_loadEvents;
};

#endif
