// Puts data on the OLE clipboard. Created with one reference for its creator; once
// SetClipboard succeeds, the clipboard holds its own and the creator lets go.
#ifndef VERINUM_PLATFORM_COLEDATASOURCE_H
#define VERINUM_PLATFORM_COLEDATASOURCE_H

#include "platform/GlobalMemory.h"

#include <ole2.h>

class COleDataSource : public IDataObject {
public:
    COleDataSource() = default;
    virtual ~COleDataSource() = default;

    // Takes ownership of the block; this source offers one format.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block);
    // FALSE when the clipboard refused the data; the user has then been told.
    BOOL SetClipboard();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDataObject
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                      DWORD* connection) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advises) override;

private:
    bool Offers(const FORMATETC* format) const;

    LONG m_refCount = 1;
    CLIPFORMAT m_format = 0;
    UniqueHGlobal m_block;
};

#endif
