/*
 * Answers the calls that an in-place control makes on the window around it. Most methods are fixed
 * replies; the state is just the window handle and the owner, to which reference counting is
 * forwarded.
 */
#include "platform/COleControlFrame.h"

COleControlFrame::COleControlFrame(IUnknown& owner, HWND window)
    : m_owner(owner), m_window(window) {}

HRESULT STDMETHODCALLTYPE COleControlFrame::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    // These four interfaces form one inheritance chain, so a single pointer serves them all. The
    // owner's own interfaces cannot be reached from here.
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IOleWindow) &&
        !IsEqualIID(iid, IID_IOleInPlaceUIWindow) && !IsEqualIID(iid, IID_IOleInPlaceFrame))
        return E_NOINTERFACE;
    *object = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE COleControlFrame::AddRef() {
    // The site holds this object as a member, so a frame reference kept by the control has to keep
    // the whole site alive.
    return m_owner.AddRef();
}

ULONG STDMETHODCALLTYPE COleControlFrame::Release() {
    return m_owner.Release();
}

HRESULT STDMETHODCALLTYPE COleControlFrame::GetWindow(HWND* window) {
    if (!window)
        return E_INVALIDARG;
    *window = m_window;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleControlFrame::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleControlFrame::GetBorder(LPRECT) {
    return INPLACE_E_NOTOOLSPACE;
}

HRESULT STDMETHODCALLTYPE COleControlFrame::RequestBorderSpace(LPCBORDERWIDTHS) {
    return INPLACE_E_NOTOOLSPACE;
}

// Asking for no space at all is the one request a dialog can grant.
HRESULT STDMETHODCALLTYPE COleControlFrame::SetBorderSpace(LPCBORDERWIDTHS widths) {
    // Null is how a control says that it needs no space; a pointer to widths is refused.
    return widths ? OLE_E_INVALIDRECT : S_OK;
}

// The dialog's own keyboard handling stays in charge, so the active object is not kept.
HRESULT STDMETHODCALLTYPE COleControlFrame::SetActiveObject(IOleInPlaceActiveObject*,
                                                            LPCOLESTR) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleControlFrame::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleControlFrame::SetMenu(HMENU, HOLEMENU, HWND) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleControlFrame::RemoveMenus(HMENU) {
    return E_NOTIMPL;
}

// There is no status line to show it in.
HRESULT STDMETHODCALLTYPE COleControlFrame::SetStatusText(LPCOLESTR) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleControlFrame::EnableModeless(BOOL) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleControlFrame::TranslateAccelerator(LPMSG, WORD) {
    // S_FALSE tells the control that the keystroke was not used here.
    return S_FALSE;
}
