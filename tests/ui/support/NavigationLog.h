// Listens to a WebBrowser control's events (DWebBrowserEvents2) for the life of the object:
// which addresses it was asked to load and who was its client site then, and whether the last
// load has ended, either way.
#ifndef VERINUM_TESTS_UI_SUPPORT_NAVIGATIONLOG_H
#define VERINUM_TESTS_UI_SUPPORT_NAVIGATIONLOG_H

#include "platform/ComPtr.h"

#include <ocidl.h>
#include <oleidl.h>

#include <string>
#include <vector>

class NavigationLog : public IDispatch {
public:
    explicit NavigationLog(IUnknown* browser);
    ~NavigationLog();
    NavigationLog(const NavigationLog&) = delete;
    NavigationLog& operator=(const NavigationLog&) = delete;

    bool Listening() const { return m_cookie != 0; }
    // Each address the control was about to load (BeforeNavigate2), in order.
    const std::vector<std::wstring>& Requested() const { return m_requested; }
    // The control's client site at each of those requests, or null; to compare with, not
    // to use: the log holds no reference on them.
    const std::vector<IOleClientSite*>& SitesAtRequests() const { return m_sites; }
    // How many sinks, this log among them, listened to the control's events at each request:
    // a failure that the control raises from inside Navigate reaches only those.
    const std::vector<size_t>& SinksAtRequests() const { return m_sinks; }
    // As many loads ended (completed or failed) as were requested.
    bool Settled() const { return m_ended >= m_requested.size(); }
    // How many of those loads failed (NavigateError).
    size_t Failures() const { return m_failures; }

    // IUnknown: the object belongs to the test, so the count only keeps the control's
    // bookkeeping.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params,
                                     VARIANT*, EXCEPINFO*, UINT*) override;

private:
    LONG m_refCount = 0;
    ComPtr<IOleObject> m_control;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<std::wstring> m_requested;
    std::vector<IOleClientSite*> m_sites;
    std::vector<size_t> m_sinks;
    size_t m_ended = 0;
    size_t m_failures = 0;
};

#endif
