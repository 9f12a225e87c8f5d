/*
 * Keeps DCs to be deleted apart from DCs to be handed back. Only Attach sets m_owned, and DeleteDC
 * leaves a DC without it alone; the paint and client classes return theirs in their own
 * destructors.
 */
#include "platform/CDC.h"

#include "platform/CWnd.h"

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* reference) {
    return Attach(::CreateCompatibleDC(reference ? reference->m_hDC : nullptr));
}

BOOL CDC::Attach(HDC dc) {
    DeleteDC();
    m_hDC = dc;
    m_owned = dc != nullptr;
    return m_owned ? TRUE : FALSE;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    return dc;
}

BOOL CDC::DeleteDC() {
    if (!m_owned)
        return FALSE;
    // Detach clears the handle and the flag first, so a second call deletes nothing.
    const BOOL deleted = ::DeleteDC(Detach());
    return deleted;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd()) {
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}

CClientDC::CClientDC(CWnd* wnd) : CClientDC(wnd->GetSafeHwnd()) {}

CClientDC::CClientDC(HWND hwnd) : m_hWnd(hwnd) {
    m_hDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}
