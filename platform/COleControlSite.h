// Our own minimal ActiveX container, one site per control. Each control lives in a child
// window of ours that carries the item's id, style and rectangle, so the dialog manager
// and the data exchange see an ordinary dialog item; the control is activated in place
// inside that window and talks to the site. The window owns the site, and destroying the
// window closes the control.
#ifndef VERINUM_PLATFORM_COLECONTROLSITE_H
#define VERINUM_PLATFORM_COLECONTROLSITE_H

#include "platform/COleControlFrame.h"
#include "platform/ComPtr.h"

#include <ole2.h>

class COleControlSite final : public IOleClientSite, public IOleInPlaceSite {
public:
    // Creates the window and a fresh control in it (no saved state is loaded). Null, with
    // no window left behind, when the control cannot be created.
    static HWND Create(REFCLSID classId, const char* windowName, DWORD style, DWORD exStyle,
                       const RECT& rect, HWND parent, UINT id);
    // The control in a window that Create made, without a reference added; null for any
    // other window.
    static IUnknown* ControlOf(HWND hwnd);

    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override;
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL show) override;
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override;

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enterMode) override;

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnUIActivate() override;
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame,
                                               IOleInPlaceUIWindow** document, LPRECT position,
                                               LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
    HRESULT STDMETHODCALLTYPE Scroll(SIZE extent) override;
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL undoable) override;
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override;
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override;
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT position) override;

private:
    explicit COleControlSite(HWND hwnd);
    ~COleControlSite() = default;

    static ATOM WindowClass();
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static COleControlSite* FromHandle(HWND hwnd);
    bool Activate(REFCLSID classId);
    void FitControl();
    void Close();

    LONG m_refCount = 1; // the window's
    HWND m_hwnd;
    COleControlFrame m_frame;
    ComPtr<IUnknown> m_control; // its identity
    ComPtr<IOleObject> m_object;
};

#endif
