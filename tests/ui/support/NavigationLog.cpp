/*
 * Hooks itself into the control's connection point on construction, and from then on the control
 * drives everything through Invoke. A request event adds one entry to each of three parallel
 * lists, so one index describes the same request in all of them. The end events only raise
 * counters, which Settled compares with the number of requests.
 */
#include "tests/ui/support/NavigationLog.h"

#include <exdisp.h>
#include <exdispid.h>

NavigationLog::NavigationLog(IUnknown* browser) {
    ComPtr<IConnectionPointContainer> points;
    if (browser) {
        browser->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(m_control.Receive()));
        browser->QueryInterface(IID_IConnectionPointContainer,
                                reinterpret_cast<void**>(points.Receive()));
    }
    // Each step needs the one before it: with a null browser or no such connection point, the
    // cookie stays 0 and Listening answers false.
    if (points)
        points->FindConnectionPoint(DIID_DWebBrowserEvents2, m_point.Receive());
    if (m_point && FAILED(m_point->Advise(static_cast<IDispatch*>(this), &m_cookie)))
        m_cookie = 0;
}

NavigationLog::~NavigationLog() {
    // A nonzero cookie implies that m_point was found, so it needs no check of its own.
    if (m_cookie)
        m_point->Unadvise(m_cookie);
}

HRESULT STDMETHODCALLTYPE NavigationLog::QueryInterface(REFIID iid, void** object) {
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

ULONG STDMETHODCALLTYPE NavigationLog::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
}

ULONG STDMETHODCALLTYPE NavigationLog::Release() {
    // Reaching 0 deletes nothing, so the log may live on the stack or as a member.
    return static_cast<ULONG>(::InterlockedDecrement(&m_refCount));
}

HRESULT STDMETHODCALLTYPE NavigationLog::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE NavigationLog::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE NavigationLog::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE NavigationLog::Invoke(DISPID id, REFIID, LCID, WORD,
                                                DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
    try {
        switch (id) {
        case DISPID_BEFORENAVIGATE2: {
            // Arguments come last first; the address is the second of seven.
            const VARIANT* url = params && params->cArgs == 7 ? &params->rgvarg[5] : nullptr;
            if (url && url->vt == (VT_BYREF | VT_VARIANT))
                url = url->pvarVal;
            // An address that can't be read is still recorded, as "?", so that Settled counts the
            // request.
            m_requested.push_back(url && url->vt == VT_BSTR && url->bstrVal ? url->bstrVal
                                                                            : L"?");
            ComPtr<IOleClientSite> site;
            if (m_control)
                m_control->GetClientSite(site.Receive());
            m_sites.push_back(site.Get());
            size_t sinks = 0;
            ComPtr<IEnumConnections> connections;
            if (m_point)
                m_point->EnumConnections(connections.Receive());
            CONNECTDATA connection{};
            while (connections && connections->Next(1, &connection, nullptr) == S_OK)
                ++sinks;
            m_sinks.push_back(sinks);
            break;
        }
        // A failed load has ended too: after two requests, one completed and one failed, m_ended
        // is 2 and m_failures is 1.
        case DISPID_NAVIGATEERROR:
            ++m_failures;
            ++m_ended;
            break;
        case DISPID_NAVIGATECOMPLETE2:
            ++m_ended;
            break;
        default:
            break;
        }
    } catch (...) {
        // The lists may throw as they grow, and no C++ exception may cross the COM call into the
        // control.
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
