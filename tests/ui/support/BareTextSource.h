// Offers text on the OLE clipboard in a block of exactly its bytes, with no terminating zero,
// as another program may. Such a block reaches a taker as a fresh copy of that size, and
// what follows it in memory is whatever the heap left there; here the block itself is handed
// over and what follows it is never zero, so that a read past its end always shows. It
// belongs to the test: it leaves the clipboard when it goes.
#ifndef VERINUM_TESTS_UI_SUPPORT_BARETEXTSOURCE_H
#define VERINUM_TESTS_UI_SUPPORT_BARETEXTSOURCE_H

#include <ole2.h>

#include <string>
#include <utility>

class BareTextSource : public IDataObject {
public:
    explicit BareTextSource(std::string text) : m_text(std::move(text)) {}
    ~BareTextSource();
    BareTextSource(const BareTextSource&) = delete;
    BareTextSource& operator=(const BareTextSource&) = delete;

    // Puts this source on the clipboard; false when the clipboard refused it.
    bool PutOnClipboard();

    // IUnknown: the count only keeps COM's bookkeeping.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDataObject: CF_TEXT in global memory, to be read only.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    std::string m_text;
    LONG m_refCount = 0;
};

#endif
