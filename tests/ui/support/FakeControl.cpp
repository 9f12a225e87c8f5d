/*
 * Stands in for an embedded control by keeping state instead of doing work. Reference counting
 * only moves a number, SetClientSite, Close and DoVerb store what they were given, and Invoke
 * copies each automation call into m_calls before returning the result fixed at construction.
 */
#include "tests/ui/support/FakeControl.h"

HRESULT STDMETHODCALLTYPE FakeControl::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    // IUnknown is reached through both bases, so one of them has to be chosen consistently; this
    // is the pointer Identity() returns too.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject))
        *object = static_cast<IOleObject*>(this);
    else if (IsEqualIID(iid, IID_IDispatch))
        *object = static_cast<IDispatch*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE FakeControl::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
}

// Reaching zero destroys nothing.
ULONG STDMETHODCALLTYPE FakeControl::Release() {
    return static_cast<ULONG>(::InterlockedDecrement(&m_refCount));
}

HRESULT STDMETHODCALLTYPE FakeControl::SetClientSite(IOleClientSite* site) {
    if (site)
        site->AddRef();
    m_site = ComPtr<IOleClientSite>::Adopt(site);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeControl::GetClientSite(IOleClientSite** site) {
    if (!site)
        return E_INVALIDARG;
    *site = m_site.Get();
    if (*site)
        (*site)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeControl::Close(DWORD) {
    m_closed = true;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeControl::DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG,
                                              HWND parent, LPCRECT rect) {
    if (verb != OLEIVERB_INPLACEACTIVATE || !rect)
        return OLEOBJ_S_INVALIDVERB;
    m_activatedIn = parent;
    m_activatedAt = *rect;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeControl::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeControl::Invoke(DISPID id, REFIID, LCID, WORD flags,
                                              DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
    try {
        Call call{id, flags, {}};
        // IDispatch hands the arguments over last first.
        for (UINT i = params ? params->cArgs : 0; i-- > 0;) {
            // With three arguments i runs 2, 1, 0, so rgvarg[2], the method's first, is stored
            // first. Null params give an empty list.
            const VARIANTARG& value = params->rgvarg[i];
            Argument argument{value.vt, {}, nullptr, VT_EMPTY};
            // The stored length is used, so embedded nulls survive; a null BSTR leaves the text
            // empty.
            if (value.vt == VT_BSTR && value.bstrVal)
                argument.text.assign(value.bstrVal, ::SysStringLen(value.bstrVal));
            if (value.vt == (VT_BYREF | VT_VARIANT)) {
                argument.reference = value.pvarVal;
                // Copied now because the caller may change the variant after the call; VT_ILLEGAL
                // marks a null reference.
                argument.referencedType = value.pvarVal ? value.pvarVal->vt : VARTYPE{VT_ILLEGAL};
            }
            call.arguments.push_back(argument);
        }
        m_calls.push_back(call);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return m_invokeResult;
}
