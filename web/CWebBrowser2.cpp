/*
 * Hosts the WebBrowser control in an MFC window and calls it through its dispatch interface.
 * ShowPanelWhenLoadsFail works only once the control exists, as it takes the control's identity
 * and window handle, and it sees only the loads whose events come after it connects.
 */
#include "web/CWebBrowser2.h"

#include "platform/ComPtr.h"
#include "web/CBannerEventSink.h"

#include <exdisp.h>

#include <new>

namespace {
constexpr DISPID kNavigate = 104;
} // namespace

BEGIN_MESSAGE_MAP(CWebBrowser2, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CWebBrowser2::Create(const char*, const char* windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id) {
    return CreateControl(CLSID_WebBrowser, windowName, style, rect, parent, id);
}

void CWebBrowser2::Navigate(const char* url, VARIANT* flags, VARIANT* targetFrameName,
                            VARIANT* postData, VARIANT* headers) {
    // InvokeHelper reads its variable arguments by this table, one entry for each in call order,
    // so the table and the call must change together.
    static const BYTE params[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
    InvokeHelper(kNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr, params, url, flags,
                 targetFrameName, postData, headers);
}

void CWebBrowser2::ShowPanelWhenLoadsFail(const char* address) {
    ComPtr<IUnknown> identity;
    if (IUnknown* control = GetControlUnknown())
        control->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Receive()));
    if (!identity)
        return;
    // The connection holds the control's reference on the sink.
    const auto sink = ComPtr<IDispatch>::Adopt(
        new (std::nothrow) CBannerEventSink(m_hWnd, identity.Get(), address));
    // Without memory for the sink no events are connected, and the control goes on loading pages
    // as before.
    if (sink)
        m_loadEvents = EventConnection(identity.Get(), DIID_DWebBrowserEvents2, sink.Get());
}

// The sink is let go while the control still lives: the window's own procedure closes the
// control next.
void CWebBrowser2::OnDestroy() {
    m_loadEvents.Reset();
    Default();
}
