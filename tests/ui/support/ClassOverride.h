// Stands in for a COM class within this process for the life of the object: creating an
// instance of that class (CoCreateInstance) gives whatever `make` gives. The system's
// registration is untouched.
#ifndef VERINUM_TESTS_UI_SUPPORT_CLASSOVERRIDE_H
#define VERINUM_TESTS_UI_SUPPORT_CLASSOVERRIDE_H

#include <ole2.h>

#include <functional>

class ClassOverride : public IClassFactory {
public:
    using Maker = std::function<HRESULT(REFIID iid, void** object)>;

    ClassOverride(REFCLSID classId, Maker make);
    ~ClassOverride();
    ClassOverride(const ClassOverride&) = delete;
    ClassOverride& operator=(const ClassOverride&) = delete;

    bool Registered() const { return m_cookie != 0; }

    // IUnknown: the object belongs to the test, so the count only keeps COM's bookkeeping.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IClassFactory
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    Maker m_make;
    LONG m_refCount = 0;
    DWORD m_cookie = 0;
};

#endif
