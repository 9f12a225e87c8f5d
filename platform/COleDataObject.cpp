/*
 * Copies data off the clipboard for its caller: AttachClipboard stores the clipboard's data object
 * and GetGlobalData asks it for one format, so attaching comes first.
 */
#include "platform/COleDataObject.h"

#include "platform/GlobalMemory.h"

#include <cstring>

BOOL COleDataObject::AttachClipboard() {
    return SUCCEEDED(::OleGetClipboard(m_data.Receive())) && m_data ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) {
    if (!m_data)
        return nullptr;
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(m_data->GetData(&wanted, &medium)))
        return nullptr;
    // A null pUnkForRelease means the receiver must free the medium, so the handle can pass
    // straight to the caller, without ReleaseStgMedium.
    if (medium.tymed == TYMED_HGLOBAL && !medium.pUnkForRelease)
        return medium.hGlobal;

    // The block still belongs to the source: hand the caller a copy of its own.
    HGLOBAL copy = nullptr;
    if (medium.tymed == TYMED_HGLOBAL) {
        LockedGlobal source(medium.hGlobal);
        copy = source.Data() ? ::GlobalAlloc(GMEM_MOVEABLE, source.Size()) : nullptr;
        if (copy) {
            LockedGlobal target(copy);
            std::memcpy(target.Data(), source.Data(), source.Size());
        }
    }
    ::ReleaseStgMedium(&medium);
    return copy;
}
