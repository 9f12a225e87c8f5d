#include "web/CWebBrowser2.h"

#include <exdisp.h>

namespace {
constexpr DISPID kNavigate = 104;
} // namespace

BOOL CWebBrowser2::Create(const char*, const char* windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id) {
    return CreateControl(CLSID_WebBrowser, windowName, style, rect, parent, id);
}

void CWebBrowser2::Navigate(const char* url, VARIANT* flags, VARIANT* targetFrameName,
                            VARIANT* postData, VARIANT* headers) {
    static const BYTE params[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
    InvokeHelper(kNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr, params, url, flags,
                 targetFrameName, postData, headers);
}
