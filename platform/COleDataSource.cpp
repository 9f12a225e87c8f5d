/*
 * Serves one cached memory block to the clipboard through IDataObject. The creator calls
 * CacheGlobalData, then SetClipboard, and OLE calls back into GetData for the contents. Offers is
 * the shared test behind GetData and QueryGetData, so both accept the same requests. Writing into
 * the source, caller-supplied storage and change notifications are turned down.
 */
#include "platform/COleDataSource.h"

#include "platform/AfxMessageBox.h"

#include <shlobj.h>

#include <cstring>

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block) {
    m_format = format;
    m_block.reset(block);
}

BOOL COleDataSource::SetClipboard() {
    if (SUCCEEDED(::OleSetClipboard(this)))
        return TRUE;
    AfxMessageBox("The text could not be put on the clipboard.", MB_OK | MB_ICONSTOP);
    return FALSE;
}

HRESULT STDMETHODCALLTYPE COleDataSource::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDataObject))
        return E_NOINTERFACE;
    *object = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE COleDataSource::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
}

ULONG STDMETHODCALLTYPE COleDataSource::Release() {
    // The count is kept in a local because the object's own members are gone after the delete.
    const LONG count = ::InterlockedDecrement(&m_refCount);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

// tymed is a set of bits, so a request for TYMED_HGLOBAL | TYMED_ISTREAM is accepted and served as
// a global block. Without a cached block nothing is offered.
bool COleDataSource::Offers(const FORMATETC* format) const {
    return format && m_block && format->cfFormat == m_format &&
           (format->tymed & TYMED_HGLOBAL) && format->dwAspect == DVASPECT_CONTENT;
}

HRESULT STDMETHODCALLTYPE COleDataSource::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!medium)
        return E_POINTER;
    if (!Offers(format))
        return DV_E_FORMATETC;
    // Every taker gets a copy of its own, so the cached block stays ours.
    LockedGlobal source(m_block.get());
    UniqueHGlobal copy(::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, source.Size()));
    if (!copy || !source.Data())
        return E_OUTOFMEMORY;
    {
        // The inner scope ends target's lifetime before release hands the handle to the medium.
        LockedGlobal target(copy.get());
        std::memcpy(target.Data(), source.Data(), source.Size());
    }
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy.release();
    // Null tells the taker that it owns the copy and frees it through ReleaseStgMedium.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleDataSource::GetDataHere(FORMATETC*, STGMEDIUM*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleDataSource::QueryGetData(FORMATETC* format) {
    return Offers(format) ? S_OK : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE COleDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (out)
        out->ptd = nullptr;
    // The one format does not depend on a target device, hence the null ptd and this answer.
    return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE COleDataSource::SetData(FORMATETC*, STGMEDIUM*, BOOL) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleDataSource::EnumFormatEtc(DWORD direction,
                                                        IEnumFORMATETC** formats) {
    if (!formats)
        return E_POINTER;
    *formats = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    FORMATETC offered{m_format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // An empty source still yields an enumerator, one with zero entries.
    return ::SHCreateStdEnumFmtEtc(m_block ? 1 : 0, &offered, formats);
}

HRESULT STDMETHODCALLTYPE COleDataSource::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE COleDataSource::DUnadvise(DWORD) {
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE COleDataSource::EnumDAdvise(IEnumSTATDATA**) {
    return OLE_E_ADVISENOTSUPPORTED;
}
