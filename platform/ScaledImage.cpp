#include "platform/ScaledImage.h"

#include "platform/Dpi.h"

ScaledImage ScaledImage::Icon(UINT id, int size) {
    return ScaledImage(Kind{IMAGE_ICON, id, 0, {size, size}});
}

ScaledImage ScaledImage::Bitmap(UINT id, UINT idStep, SIZE size) {
    return ScaledImage(Kind{IMAGE_BITMAP, id, idStep, size});
}

ScaledImage ScaledImage::LoadedFor(UINT dpi) const {
    ScaledImage loaded(m_kind);
    if (!m_kind.id)
        return loaded;
    loaded.m_image = m_kind.type == IMAGE_ICON
                         ? static_cast<HANDLE>(LoadIconForDpi(m_kind.id, m_kind.size.cx, dpi))
                         : LoadBitmapForDpi(m_kind.id, m_kind.idStep, m_kind.size, dpi);
    loaded.m_dpi = dpi;
    return loaded;
}

void ScaledImage::Free() {
    if (!m_image)
        return;
    if (m_kind.type == IMAGE_ICON)
        ::DestroyIcon(static_cast<HICON>(m_image));
    else
        ::DeleteObject(m_image);
    m_image = nullptr;
}
