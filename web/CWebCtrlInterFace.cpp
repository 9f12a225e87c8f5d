#include "web/CWebCtrlInterFace.h"

namespace {

// Without border and scroll bars; flat bars wherever the control still draws one. Text
// selection stays, and links open in the banner itself.
constexpr DWORD kHostFlags =
    DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_FLAT_SCROLLBAR;

// A caller may pass no slot for an out parameter it does not want.
template <typename T>
void ClearOut(T** out) {
    if (out)
        *out = nullptr;
}

} // namespace

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
        *object = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(iid, IID_IDocHostUIHandler))
        *object = static_cast<IDocHostUIHandler*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE CWebCtrlInterFace::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
}

ULONG STDMETHODCALLTYPE CWebCtrlInterFace::Release() {
    const LONG count = ::InterlockedDecrement(&m_refCount);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::SaveObject() {
    return E_FAIL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    ClearOut(moniker);
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::GetContainer(IOleContainer** container) {
    ClearOut(container);
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::ShowObject() {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::OnShowWindow(BOOL) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

// S_OK tells the control the menu was handled, so no menu of any kind opens.
HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::ShowContextMenu(DWORD, POINT*, IUnknown*,
                                                             IDispatch*) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::GetHostInfo(DOCHOSTUIINFO* info) {
    // The control's own size, double-click behaviour and style sheets stay as they came.
    if (info)
        info->dwFlags = kHostFlags;
    return S_OK;
}

// S_FALSE: the control shows its own menus and toolbars, of which the banner has none.
HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::ShowUI(DWORD, IOleInPlaceActiveObject*,
                                                    IOleCommandTarget*, IOleInPlaceFrame*,
                                                    IOleInPlaceUIWindow*) {
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::HideUI() {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::UpdateUI() {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::EnableModeless(BOOL) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::OnDocWindowActivate(BOOL) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::OnFrameWindowActivate(BOOL) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::TranslateAccelerator(LPMSG, const GUID*, DWORD) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::GetOptionKeyPath(LPOLESTR* keyPath, DWORD) {
    ClearOut(keyPath);
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::GetDropTarget(IDropTarget*, IDropTarget** target) {
    ClearOut(target);
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::GetExternal(IDispatch** external) {
    ClearOut(external);
    return E_NOTIMPL;
}

// S_FALSE: the address is used as it is.
HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
    ClearOut(translated);
    return S_FALSE;
}

// S_FALSE: the data goes out unchanged.
HRESULT STDMETHODCALLTYPE CWebCtrlInterFace::FilterDataObject(IDataObject*,
                                                              IDataObject** filtered) {
    ClearOut(filtered);
    return S_FALSE;
}
