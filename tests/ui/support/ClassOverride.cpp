/*
 * Registers itself with COM as the in-process class object for one class id, so that requests for
 * an instance arrive at CreateInstance, which passes them to the maker. The cookie links
 * constructor and destructor: zero means that registration failed and nothing is to be revoked.
 * COM must be initialised before construction and stay so until destruction.
 */
#include "tests/ui/support/ClassOverride.h"

#include <utility>

ClassOverride::ClassOverride(REFCLSID classId, Maker make) : m_make(std::move(make)) {
    if (FAILED(::CoRegisterClassObject(classId, static_cast<IClassFactory*>(this),
                                       CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie)))
        m_cookie = 0;
}

ClassOverride::~ClassOverride() {
    if (m_cookie)
        ::CoRevokeClassObject(m_cookie);
}

HRESULT STDMETHODCALLTYPE ClassOverride::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory))
        return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE ClassOverride::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
}

ULONG STDMETHODCALLTYPE ClassOverride::Release() {
    return static_cast<ULONG>(::InterlockedDecrement(&m_refCount));
}

HRESULT STDMETHODCALLTYPE ClassOverride::CreateInstance(IUnknown* outer, REFIID iid,
                                                        void** object) {
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // A C++ exception must not cross the COM call, so one thrown by the maker becomes a failure
    // code.
    try {
        return m_make(iid, object);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT STDMETHODCALLTYPE ClassOverride::LockServer(BOOL) {
    return S_OK;
}
