#include "web/InitBanner.h"

#include "app/WebAddresses.h"
#include "platform/ComPtr.h"

#include <exdisp.h>

namespace {

// Success is judged by the pointers that come back, not by the HRESULTs.
void AttachHost(CWebBrowser2& browser, IOleClientSite* host) {
    IUnknown* control = browser.GetControlUnknown(); // not ours to release
    if (!control)
        return;
    ComPtr<IWebBrowser2> webBrowser;
    control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(webBrowser.Receive()));
    if (!webBrowser)
        return;
    if (auto object = webBrowser.As<IOleObject>(IID_IOleObject))
        object->SetClientSite(host);
}

} // namespace

void InitBanner(CWebBrowser2& browser, IOleClientSite* host) {
    // Before the first navigation, so that the banner's document takes the host's look.
    if (host)
        AttachHost(browser, host);

    // One empty VARIANT for all four: no flags, this window, a plain GET, no headers.
    VARIANT empty;
    ::ZeroMemory(&empty, sizeof(empty)); // VT_EMPTY
    browser.Navigate(BANNER_URL, &empty, &empty, &empty, &empty);
    ::VariantClear(&empty);
}
