// Listens to the banner's browser control for the end of each load. A load that fails is
// cancelled, so that the control never shows an error page of its own; when it was the
// browser's own load (the banner's page, or a link from it), the banner's window is hidden
// and the dialog's face shows in its place, a plain panel. Only a later load of the banner's
// page that succeeds shows the window again: what the control completes after a cancelled
// load (a blank page, say) does not. A frame inside the page that fails leaves the banner
// as it is.
#ifndef VERINUM_WEB_CBANNEREVENTSINK_H
#define VERINUM_WEB_CBANNEREVENTSINK_H

#include "platform/Bstr.h"

#include <oaidl.h>

// The control calls it through DWebBrowserEvents2, a dispatch interface. Created with one
// reference; it deletes itself when the last one is released.
class CBannerEventSink final : public IDispatch {
public:
    // `banner`: the window to hide and show. `browser`: the control's identity, to tell its
    // own loads from those of its frames; compared only, so no reference is kept.
    // `address`: the banner's page.
    CBannerEventSink(HWND banner, IUnknown* browser, const char* address);
    CBannerEventSink(const CBannerEventSink&) = delete;
    CBannerEventSink& operator=(const CBannerEventSink&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: only Invoke has work; the control needs no type information.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception,
                                     UINT* badArgument) override;

private:
    ~CBannerEventSink() = default;

    // Whether the event's browser argument is the banner's control rather than a frame.
    bool IsTheBrowser(const VARIANT& browser) const;
    bool IsTheBannersPage(const VARIANT& address) const;
    void OnNavigateError(const DISPPARAMS& params);
    void OnLoaded(const DISPPARAMS& params);

    LONG m_refCount = 1;
    HWND m_banner;
    IUnknown* m_browser;
    UniqueBstr m_address;
};

#endif
