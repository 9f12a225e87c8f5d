/*
 * Hosts one ActiveX control in a child window. Create makes the window, stores a new site in its
 * extra slot and activates the control; WindowProc then finds the site through that slot and
 * passes on resizing and destruction. The window drives the site's life: WM_DESTROY closes the
 * control, and WM_NCDESTROY empties the slot and releases the site. A control that still holds a
 * reference can keep the site alive after its window, which is why the callbacks test m_hwnd.
 */
#include "platform/COleControlSite.h"

#include <ocidl.h>

#include <new>

namespace {

const char kWindowClass[] = "Verinum.ControlSite";

// The window's one extra slot holds its site.
constexpr int kSiteSlot = 0;

RECT ClientRect(HWND hwnd) {
    RECT rect{};
    ::GetClientRect(hwnd, &rect);
    return rect;
}

} // namespace

ATOM COleControlSite::WindowClass() {
    // Registered once, on first use. A failure is remembered too: the atom stays zero and every
    // later Create returns null.
    static const ATOM atom = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &WindowProc;
        // Room for one pointer. Windows zeroes it, so the slot reads as null until Create fills
        // it.
        windowClass.cbWndExtra = sizeof(LONG_PTR);
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        // Blank until the control draws, and for good if it never does.
        windowClass.hbrBackground =
            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        windowClass.lpszClassName = kWindowClass;
        return ::RegisterClassExA(&windowClass);
    }();
    return atom;
}

// The cast picks one of the site's two IUnknown bases for the frame to count on. The top-level
// window is looked up once, here.
COleControlSite::COleControlSite(HWND hwnd)
    : m_hwnd(hwnd), m_frame(*static_cast<IOleClientSite*>(this), ::GetAncestor(hwnd, GA_ROOT)) {}

HWND COleControlSite::Create(REFCLSID classId, const char* windowName, DWORD style,
                             DWORD exStyle, const RECT& rect, HWND parent, UINT id) {
    const ATOM atom = WindowClass();
    if (!atom)
        return nullptr;
    // Messages sent during this call find the slot empty and go straight to DefWindowProc.
    const HWND hwnd = ::CreateWindowExA(
        exStyle, MAKEINTATOM(atom), windowName, style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
    if (!hwnd)
        return nullptr;
    auto* site = new (std::nothrow) COleControlSite(hwnd);
    if (site)
        ::SetWindowLongPtrA(hwnd, kSiteSlot, reinterpret_cast<LONG_PTR>(site));
    // Destroying the window is the whole cleanup: a stored site is released by WM_NCDESTROY, and
    // without one the slot is still null.
    if (!site || !site->Activate(classId)) {
        ::DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

IUnknown* COleControlSite::ControlOf(HWND hwnd) {
    COleControlSite* site = FromHandle(hwnd);
    return site ? site->m_control.Get() : nullptr;
}

COleControlSite* COleControlSite::FromHandle(HWND hwnd) {
    // The class is checked before the slot is read, because another class's extra bytes would not
    // hold a site.
    if (!hwnd || ::GetClassLongPtrA(hwnd, GCW_ATOM) != WindowClass())
        return nullptr;
    return reinterpret_cast<COleControlSite*>(::GetWindowLongPtrA(hwnd, kSiteSlot));
}

LRESULT CALLBACK COleControlSite::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (auto* site = reinterpret_cast<COleControlSite*>(::GetWindowLongPtrA(hwnd, kSiteSlot))) {
        switch (message) {
        case WM_SIZE:
            site->FitControl();
            break;
        case WM_DESTROY:
            // Child windows still exist at WM_DESTROY, so the control can take its own down in
            // order.
            site->Close();
            break;
        case WM_NCDESTROY:
            ::SetWindowLongPtrA(hwnd, kSiteSlot, 0);
            site->m_hwnd = nullptr;
            // Comes last, as it may delete the site.
            site->Release();
            break;
        default:
            break;
        }
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

bool COleControlSite::Activate(REFCLSID classId) {
    ::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                       reinterpret_cast<void**>(m_control.Receive()));
    m_object = m_control.As<IOleObject>(IID_IOleObject);
    // One test covers both a control that could not be created and one without IOleObject.
    if (!m_object) {
        m_control.Reset();
        return false;
    }
    // The browser control wants its site before its state, and the state is a fresh one.
    m_object->SetClientSite(this);
    if (auto persist = m_object.As<IPersistStreamInit>(IID_IPersistStreamInit))
        persist->InitNew();
    RECT rect = ClientRect(m_hwnd);
    // The control calls back into this site during the verb, so the window and frame must be
    // ready. The result is not used: a control that stays inactive still counts as hosted.
    m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_hwnd, &rect);
    return true;
}

void COleControlSite::FitControl() {
    if (auto inPlace = m_object.As<IOleInPlaceObject>(IID_IOleInPlaceObject)) {
        // Position and clip are the same, so the control fills the window: a client area of 300 by
        // 200 gives (0, 0, 300, 200) for both.
        const RECT rect = ClientRect(m_hwnd);
        inPlace->SetObjectRects(&rect, &rect);
    }
}

void COleControlSite::Close() {
    // Covers a repeated call and a control that never got past Activate.
    if (!m_object)
        return;
    if (auto inPlace = m_object.As<IOleInPlaceObject>(IID_IOleInPlaceObject))
        inPlace->InPlaceDeactivate();
    m_object->Close(OLECLOSE_NOSAVE);
    // The control lets go of whichever site it holds now, ours or one given to it later.
    m_object->SetClientSite(nullptr);
    m_object.Reset();
    m_control.Reset();
}

HRESULT STDMETHODCALLTYPE COleControlSite::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    // COM identity needs the same pointer for every IUnknown query, so it is always the
    // IOleClientSite base.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
        *object = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
        *object = static_cast<IOleInPlaceSite*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE COleControlSite::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
}

ULONG STDMETHODCALLTYPE COleControlSite::Release() {
    // Kept in a local, since m_refCount is gone after the delete.
    const LONG count = ::InterlockedDecrement(&m_refCount);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

// The control's state is never saved: it is created fresh every time.
HRESULT STDMETHODCALLTYPE COleControlSite::SaveObject() {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleControlSite::GetContainer(IOleContainer** container) {
    // The pointer is cleared even on refusal, so the caller has nothing stale to release.
    if (container)
        *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE COleControlSite::ShowObject() {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleControlSite::OnShowWindow(BOOL) {
    return S_OK;
}

// A dialog's layout is fixed.
HRESULT STDMETHODCALLTYPE COleControlSite::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleControlSite::GetWindow(HWND* window) {
    if (!window)
        return E_INVALIDARG;
    *window = m_hwnd;
    return m_hwnd ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE COleControlSite::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleControlSite::CanInPlaceActivate() {
    // S_FALSE declines without reporting an error once the window is gone.
    return m_hwnd ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE COleControlSite::OnInPlaceActivate() {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleControlSite::OnUIActivate() {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleControlSite::GetWindowContext(IOleInPlaceFrame** frame,
                                                            IOleInPlaceUIWindow** document,
                                                            LPRECT position, LPRECT clip,
                                                            LPOLEINPLACEFRAMEINFO info) {
    if (frame) {
        *frame = &m_frame;
        // The caller releases this reference, which counts on the site itself.
        m_frame.AddRef();
    }
    // The frame is the document window too.
    if (document)
        *document = nullptr;
    const RECT rect = ClientRect(m_hwnd);
    if (position)
        *position = rect;
    if (clip)
        *clip = rect;
    if (info) {
        info->fMDIApp = FALSE;
        m_frame.GetWindow(&info->hwndFrame);
        info->haccel = nullptr;
        info->cAccelEntries = 0;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleControlSite::Scroll(SIZE) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleControlSite::OnUIDeactivate(BOOL) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleControlSite::OnInPlaceDeactivate() {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleControlSite::DiscardUndoState() {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleControlSite::DeactivateAndUndo() {
    return E_NOTIMPL;
}

// The control keeps the rectangle of its dialog item.
HRESULT STDMETHODCALLTYPE COleControlSite::OnPosRectChange(LPCRECT) {
    // The rectangle asked for is ignored; the control is sent the window's client area again.
    FitControl();
    return S_OK;
}
