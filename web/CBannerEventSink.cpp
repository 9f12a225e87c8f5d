/*
 * Turns the browser control's load events into hiding or showing one window. Events arrive at
 * Invoke, which picks a handler by dispatch id and passes on the raw arguments; the handler checks
 * their count, then asks IsTheBrowser, and after a completed load IsTheBannersPage too, whether
 * the load concerns the banner. No record of a load is kept between events: besides the reference
 * count, only the window's visibility changes.
 */
#include "web/CBannerEventSink.h"

#include "platform/ComPtr.h"

#include <exdisp.h>
#include <exdispid.h>

#include <cwchar>

namespace {

// An event's arguments come last first.
const VARIANT& Argument(const DISPPARAMS& params, UINT index) {
    // With five arguments, index 0 reads rgvarg[4] and index 4 reads rgvarg[0]. An index not below
    // cArgs would wrap the unsigned subtraction, so the handlers check the count first.
    return params.rgvarg[params.cArgs - 1 - index];
}

// The control passes some arguments as references to a VARIANT.
const VARIANT& Dereferenced(const VARIANT& argument) {
    if (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal)
        return *argument.pvarVal;
    return argument;
}

} // namespace

CBannerEventSink::CBannerEventSink(HWND banner, IUnknown* browser, const char* address)
    : m_banner(banner), m_browser(browser), m_address(BstrFromText(address)) {}

HRESULT STDMETHODCALLTYPE CBannerEventSink::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) &&
        !IsEqualIID(iid, DIID_DWebBrowserEvents2))
        return E_NOINTERFACE;
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE CBannerEventSink::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
}

ULONG STDMETHODCALLTYPE CBannerEventSink::Release() {
    // The result is kept in a local because the members are gone once the object has deleted
    // itself.
    const LONG count = ::InterlockedDecrement(&m_refCount);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE CBannerEventSink::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBannerEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CBannerEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CBannerEventSink::Invoke(DISPID id, REFIID, LCID, WORD,
                                                   DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                                   UINT*) {
    if (!params)
        return S_OK;
    switch (id) {
    case DISPID_NAVIGATEERROR:
        OnNavigateError(*params);
        break;
    case DISPID_NAVIGATECOMPLETE2:
    case DISPID_DOCUMENTCOMPLETE:
        OnLoaded(*params);
        break;
    default:
        break;
    }
    return S_OK;
}

bool CBannerEventSink::IsTheBrowser(const VARIANT& browser) const {
    const VARIANT& value = Dereferenced(browser);
    if (value.vt != VT_DISPATCH || !value.pdispVal)
        return false;
    // COM promises one fixed pointer per object only for IUnknown, so the event's dispatch pointer
    // is asked for that before the comparison; m_browser has to be obtained the same way.
    ComPtr<IUnknown> identity;
    value.pdispVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Receive()));
    return identity && identity.Get() == m_browser;
}

bool CBannerEventSink::IsTheBannersPage(const VARIANT& address) const {
    const VARIANT& value = Dereferenced(address);
    return value.vt == VT_BSTR && value.bstrVal && m_address &&
           std::wcscmp(value.bstrVal, m_address.get()) == 0;
}

// NavigateError (browser, address, frame name, status, cancel).
void CBannerEventSink::OnNavigateError(const DISPPARAMS& params) {
    if (params.cArgs != 5)
        return;
    // Cancelling comes before the browser test, so a frame's failed load is cancelled too, while
    // the window stays as it is.
    const VARIANT& cancel = Argument(params, 4);
    if (cancel.vt == (VT_BYREF | VT_BOOL) && cancel.pboolVal)
        *cancel.pboolVal = VARIANT_TRUE;
    if (IsTheBrowser(Argument(params, 0)))
        ::ShowWindow(m_banner, SW_HIDE);
}

// NavigateComplete2 and DocumentComplete (browser, address).
void CBannerEventSink::OnLoaded(const DISPPARAMS& params) {
    if (params.cArgs != 2)
        return;
    // Both tests are needed: a frame can complete a load too, and the browser itself can complete
    // another page.
    if (IsTheBrowser(Argument(params, 0)) && IsTheBannersPage(Argument(params, 1)))
        ::ShowWindow(m_banner, SW_SHOWNA);
}
