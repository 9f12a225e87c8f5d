// An ActiveX control that is no web browser: IOleObject and IDispatch only. It records the
// automation calls it gets, answers them with a chosen result, keeps the client site it is
// given and notes where it was activated. It belongs to the test, which must outlive every
// reference handed out; References() tells whether all of them came back.
#ifndef VERINUM_TESTS_UI_SUPPORT_FAKECONTROL_H
#define VERINUM_TESTS_UI_SUPPORT_FAKECONTROL_H

#include "platform/ComPtr.h"

#include <ole2.h>

#include <string>
#include <vector>

class FakeControl : public IOleObject, public IDispatch {
public:
    struct Argument {
        VARTYPE type;
        std::wstring text;       // of a VT_BSTR
        VARIANT* reference;      // of a VT_BYREF | VT_VARIANT
        VARTYPE referencedType;  // what that reference held during the call
    };
    struct Call {
        DISPID id;
        WORD flags;
        std::vector<Argument> arguments; // in the method's order, first to last
    };

    explicit FakeControl(HRESULT invokeResult = S_OK) : m_invokeResult(invokeResult) {}
    FakeControl(const FakeControl&) = delete;
    FakeControl& operator=(const FakeControl&) = delete;

    const std::vector<Call>& Calls() const { return m_calls; }
    IOleClientSite* ClientSite() const { return m_site.Get(); }
    HWND ActivatedIn() const { return m_activatedIn; }
    RECT ActivatedAt() const { return m_activatedAt; }
    bool Closed() const { return m_closed; }
    LONG References() const { return m_refCount; }
    // The control's identity, as COM hands it out.
    IUnknown* Identity() { return static_cast<IOleObject*>(this); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND parent,
                                     LPCRECT rect) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO*, UINT*) override;

private:
    HRESULT m_invokeResult;
    LONG m_refCount = 0;
    ComPtr<IOleClientSite> m_site;
    std::vector<Call> m_calls;
    HWND m_activatedIn = nullptr;
    RECT m_activatedAt{};
    bool m_closed = false;
};

#endif
