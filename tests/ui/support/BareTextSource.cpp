/*
 * Serves one string as an OLE data object whose only format is CF_TEXT in global memory.
 * PutOnClipboard hands OLE this object itself, and GetData builds a new block for each request, so
 * the object must live for as long as it is on the clipboard. The query, the enumeration and the
 * delivery all describe that same format.
 */
#include "tests/ui/support/BareTextSource.h"

#include <shlobj.h>

#include <cstring>

namespace {

const FORMATETC kText{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

// The medium is a bit mask: a taker that allows TYMED_HGLOBAL | TYMED_ISTREAM (1 | 4 = 5) passes,
// one that allows only TYMED_ISTREAM does not.
bool IsText(const FORMATETC* format) {
    return format && format->cfFormat == CF_TEXT && (format->tymed & TYMED_HGLOBAL) &&
           format->dwAspect == DVASPECT_CONTENT;
}

// A block of exactly the text's bytes. It is made longer, filled past the text, and cut back
// in place, so that the bytes after its end are that filling.
HGLOBAL BareBlock(const std::string& text) {
    constexpr size_t kFilling = 64;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + kFilling);
    if (!block)
        return nullptr;
    char* bytes = static_cast<char*>(::GlobalLock(block));
    std::memset(bytes, 'X', text.size() + kFilling);
    std::memcpy(bytes, text.data(), text.size());
    ::GlobalUnlock(block);
    // A text of 19 bytes gets a block of 83, cut to 19 here. When the cut fails the old block
    // still exists, so it has to be freed.
    if (!::GlobalReAlloc(block, text.size(), 0)) {
        ::GlobalFree(block);
        return nullptr;
    }
    return block;
}

} // namespace

BareTextSource::~BareTextSource() {
    // Something else may have been copied since; clearing the clipboard then would throw away
    // content that is not this object's.
    if (::OleIsCurrentClipboard(this) == S_OK)
        ::OleSetClipboard(nullptr);
}

bool BareTextSource::PutOnClipboard() {
    return SUCCEEDED(::OleSetClipboard(this));
}

HRESULT STDMETHODCALLTYPE BareTextSource::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDataObject))
        return E_NOINTERFACE;
    *object = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE BareTextSource::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
}

ULONG STDMETHODCALLTYPE BareTextSource::Release() {
    // Reaching zero deletes nothing: the C++ scope that holds the object ends its life.
    return static_cast<ULONG>(::InterlockedDecrement(&m_refCount));
}

HRESULT STDMETHODCALLTYPE BareTextSource::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!medium)
        return E_INVALIDARG;
    if (!IsText(format))
        return DV_E_FORMATETC;
    medium->hGlobal = BareBlock(m_text);
    if (!medium->hGlobal)
        return E_OUTOFMEMORY;
    // The taker's own, to free.
    medium->tymed = TYMED_HGLOBAL;
    // With no release object named, ReleaseStgMedium frees the block itself.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE BareTextSource::QueryGetData(FORMATETC* format) {
    return IsText(format) ? S_OK : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE BareTextSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (out)
        out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE BareTextSource::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (!formats)
        return E_INVALIDARG;
    *formats = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    FORMATETC offered = kText;
    return ::SHCreateStdEnumFmtEtc(1, &offered, formats);
}
