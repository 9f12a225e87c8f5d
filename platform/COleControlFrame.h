// The frame window that a hosted control sees while it is active in place: the top-level
// window around it. A dialog has no menus, toolbars or status line to share, so requests
// for them are declined or absorbed. The frame lives and dies with its site.
#ifndef VERINUM_PLATFORM_COLECONTROLFRAME_H
#define VERINUM_PLATFORM_COLECONTROLFRAME_H

#include <ole2.h>

class COleControlFrame : public IOleInPlaceFrame {
public:
    // `owner` keeps this object alive: references to the frame are references to it.
    COleControlFrame(IUnknown& owner, HWND window);
    COleControlFrame(const COleControlFrame&) = delete;
    COleControlFrame& operator=(const COleControlFrame&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enterMode) override;

    // IOleInPlaceUIWindow
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT border) override;
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS widths) override;
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS widths) override;
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* object,
                                              LPCOLESTR name) override;

    // IOleInPlaceFrame
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths) override;
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU shared, HOLEMENU descriptor,
                                      HWND activeObject) override;
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU shared) override;
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR text) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message, WORD id) override;

private:
    IUnknown& m_owner;
    HWND m_window;
};

#endif
