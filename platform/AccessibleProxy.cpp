#include "platform/AccessibleProxy.h"

#include "platform/ComPtr.h"

#include <oleacc.h>

#include <new>

namespace {

// The system's proxy for the window's client area, with the facts laid over it. Every call
// that the facts do not answer goes to the system's proxy unchanged.
class AccessibleProxy final : public IAccessible {
public:
    AccessibleProxy(HWND window, ComPtr<IAccessible> system, AccessibleFacts facts)
        : m_window(window), m_system(std::move(system)), m_facts(std::move(facts)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_INVALIDARG;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ::InterlockedIncrement(&m_refs); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return m_system->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
        return m_system->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override {
        return m_system->GetIDsOfNames(iid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* error,
                                     UINT* badArgument) override {
        return m_system->Invoke(id, iid, lcid, flags, params, result, error, badArgument);
    }

    // IAccessible: the facts, for the object itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child) || m_facts.name.empty())
            return m_system->get_accName(child, name);
        return Give(m_facts.name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child) || m_facts.role == 0 || !role)
            return m_system->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = m_facts.role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT hr = m_system->get_accState(child, state);
        if (SUCCEEDED(hr) && IsSelf(child) && state && state->vt == VT_I4)
            state->lVal = (state->lVal & ~m_facts.removedState) | m_facts.addedState;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!IsSelf(child) || m_facts.defaultAction.empty())
            return m_system->get_accDefaultAction(child, action);
        return Give(m_facts.defaultAction, action);
    }

    // IAccessible: the system's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return m_system->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return m_system->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return m_system->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return m_system->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return m_system->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return m_system->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return m_system->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return m_system->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return m_system->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return m_system->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return m_system->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return m_system->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return m_system->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return m_system->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child) || m_facts.defaultActionMessage == 0)
            return m_system->accDoDefaultAction(child);
        // Posted, as the system's proxies do: the asking program does not wait for it.
        return ::PostMessageA(m_window, m_facts.defaultActionMessage, 0, 0) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return m_system->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return m_system->put_accValue(child, value);
    }

private:
    ~AccessibleProxy() = default;

    static bool IsSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    static HRESULT Give(const std::wstring& text, BSTR* out) {
        if (!out)
            return E_INVALIDARG;
        *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    LONG m_refs = 1;
    HWND m_window;
    ComPtr<IAccessible> m_system;
    AccessibleFacts m_facts;
};

} // namespace

LRESULT AnswerAccessibleObject(HWND window, DWORD flags, DWORD objectId,
                               const AccessibleFacts& facts) {
    if (static_cast<LONG>(objectId) != OBJID_CLIENT)
        return 0;
    ComPtr<IAccessible> system;
    if (FAILED(::CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                           reinterpret_cast<void**>(system.Receive()))))
        return 0;
    auto proxy =
        ComPtr<IAccessible>::Adopt(new (std::nothrow) AccessibleProxy(window, system, facts));
    if (!proxy)
        return 0;
    // The answer holds a reference of its own, which the asking program takes over.
    return ::LresultFromObject(IID_IAccessible, flags, proxy.Get());
}

namespace {
// UI Automation's LiveSetting property, and its value Polite.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
// EVENT_OBJECT_LIVEREGIONCHANGED, of Windows 8's headers; Windows 7 passes it on unread.
constexpr DWORD kLiveRegionChanged = 0x8019;

ComPtr<IAccPropServices> Annotations() {
    ComPtr<IAccPropServices> services;
    ::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                       reinterpret_cast<void**>(services.Receive()));
    return services;
}
} // namespace

void MarkPoliteLiveRegion(HWND window) {
    if (const auto services = Annotations()) {
        VARIANT polite;
        polite.vt = VT_I4;
        polite.lVal = kPolite;
        services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              kLiveSettingProperty, polite);
    }
}

void UnmarkLiveRegion(HWND window) {
    MSAAPROPID property = kLiveSettingProperty;
    if (const auto services = Annotations())
        services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property,
                                 1);
}

void AnnounceLiveRegion(HWND window) {
    ::NotifyWinEvent(kLiveRegionChanged, window, OBJID_CLIENT, CHILDID_SELF);
}

std::wstring AccessibleText(const char* text) {
    std::wstring wide;
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1)
        return wide;
    wide.resize(static_cast<size_t>(length));
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length - 1));
    // "&&" stands for one '&'; a single one marks the access key and is not read.
    std::wstring read;
    for (size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'&' && ++i == wide.size())
            break;
        read += wide[i];
    }
    return read;
}
