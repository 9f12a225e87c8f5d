// A window object tied to its HWND. Windows from dialog templates are subclassed: the
// previous window procedure is kept, and Default() passes the current message to it.
#ifndef VERINUM_PLATFORM_CWND_H
#define VERINUM_PLATFORM_CWND_H

#include "platform/CDC.h"
#include "platform/CString.h"
#include "platform/DispatchCall.h"
#include "platform/MessageMap.h"

#include <windows.h>

class CMenu;

class CWnd {
public:
    CWnd() = default;
    // A window still attached when its object goes is released from the object first, so
    // that no message reaches a half-destroyed object, then destroyed.
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object tied to a window, or null when the window has none.
    static CWnd* FromHandlePermanent(HWND hwnd);

    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Offers the message to the objects of its window and of that window's parents, up to
    // `top`; TRUE when one of them handled it.
    static BOOL WalkPreTranslateTree(HWND top, MSG* msg);

    // Window state
    void GetWindowText(CString& text) const;
    void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    // The window's owner if it has one, else its parent (a child window's owner).
    HWND GetOwner() const {
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        return owner ? owner : ::GetParent(m_hWnd);
    }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
    void ScreenToClient(RECT* rect) const;
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    BOOL SetMenu(CMenu* menu);
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL RedrawWindow(UINT flags) { return ::RedrawWindow(m_hWnd, nullptr, nullptr, flags); }
    BOOL DestroyWindow();

    // Hosted ActiveX controls
    // Creates a fresh control of that class in a window of its own and ties this object to
    // that window; FALSE, with no window, when the control cannot be created.
    BOOL CreateControl(REFCLSID classId, const char* windowName, DWORD style, const RECT& rect,
                       CWnd* parent, UINT id);
    // The control behind this window, without a reference added; null when the window is
    // not a hosted control or there is no window.
    IUnknown* GetControlUnknown() const;
    // Calls an automation method of the control (see DispatchCall.h for the parameter-type
    // list). Does nothing when there is no control; the method's failure is not reported,
    // so that a control that turns a call down changes nothing around it.
    void InvokeHelper(DISPID dispId, WORD flags, VARTYPE resultType, void* result,
                      const BYTE* paramTypes, ...);

protected:
    virtual const MessageMap* GetMessageMap() const;

public:
    static const MessageMap* GetThisMessageMap();

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Finds a handler for the message; false when there is none.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // WM_COMMAND: the control's own reflected handler first, then the command entries.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A notification about this control that its parent passed back to it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PreSubclassWindow() {}
    virtual void PostNcDestroy() {}

    // The message being handled, passed on unchanged.
    LRESULT Default();
    // The message being handled.
    const MSG* GetCurrentMessage() const { return &m_currentMsg; }

private:
    static LRESULT CALLBACK WindowProcThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL OnCmdMsg(UINT id, UINT code);
    void Detach();

    WNDPROC m_pfnSuper = nullptr;
    MSG m_currentMsg{};
};

#endif
