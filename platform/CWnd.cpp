/*
 * Routes a window's messages to handlers in its C++ object. SubclassWindow stores the object in a
 * window property and installs WindowProcThunk, which looks the object up again for each message
 * and calls WindowProc. From there OnWndMsg offers notifications to the child control's object
 * first, then searches the message maps from the derived class to the base; a message nobody
 * handles goes to the previous window procedure through DefWindowProc. The tie ends in
 * UnsubclassWindow or on WM_NCDESTROY, and both clear the handle through Detach.
 */
#include "platform/CWnd.h"

#include "platform/AfxMessageBox.h"
#include "platform/CMenu.h"
#include "platform/COleControlSite.h"

#include <cstdarg>

namespace {
// The one place that ties a window to its object.
const char kObjectProperty[] = "Verinum.CWnd";
} // namespace

// Since the tie is cut before DestroyWindow, PostNcDestroy does not run on this path.
CWnd::~CWnd() {
    if (HWND hwnd = UnsubclassWindow())
        ::DestroyWindow(hwnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    return hwnd ? static_cast<CWnd*>(::GetPropA(hwnd, kObjectProperty)) : nullptr;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd))
        return FALSE;
    m_hWnd = hwnd;
    ::SetPropA(hwnd, kObjectProperty, this);
    // m_hWnd and the property are already set here, but m_pfnSuper is still null and messages do
    // not yet reach the object.
    PreSubclassWindow();
    // Typed first, so that a procedure of the wrong calling convention does not build: the
    // integer that the system stores it as would take any function.
    const WNDPROC procedure = &WindowProcThunk;
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return SubclassWindow(::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    HWND hwnd = m_hWnd;
    if (hwnd) {
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        Detach();
    }
    return hwnd;
}

// Leaves the window's procedure as it is, so a window that lives on needs UnsubclassWindow, which
// puts the old one back first.
void CWnd::Detach() {
    ::RemovePropA(m_hWnd, kObjectProperty);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND top, MSG* msg) {
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        if (CWnd* wnd = FromHandlePermanent(hwnd); wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        // GetParent returns the owner of a popup, so the walk stops at the first window without
        // WS_CHILD and does not go on to the owner's objects.
        if (hwnd == top || !(::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

void CWnd::GetWindowText(CString& text) const {
    const int length = ::GetWindowTextLengthA(m_hWnd);
    // GetWindowTextA counts the NUL in its size: for abc, length is 3, the size passed is 4 and
    // copied is 3, to which the text is then cut.
    char* buffer = text.GetBuffer(length + 1);
    const int copied = ::GetWindowTextA(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer(copied);
}

void CWnd::ScreenToClient(RECT* rect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

BOOL CWnd::SetMenu(CMenu* menu) {
    return ::SetMenu(m_hWnd, menu ? menu->GetSafeHmenu() : nullptr);
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::CreateControl(REFCLSID classId, const char* windowName, DWORD style, const RECT& rect,
                         CWnd* parent, UINT id) {
    const HWND hwnd = COleControlSite::Create(classId, windowName, style, 0, rect,
                                              parent ? parent->GetSafeHwnd() : nullptr, id);
    if (!hwnd)
        return FALSE;
    if (SubclassWindow(hwnd))
        return TRUE;
    ::DestroyWindow(hwnd); // this object already has a window
    return FALSE;
}

IUnknown* CWnd::GetControlUnknown() const {
    return COleControlSite::ControlOf(m_hWnd);
}

void CWnd::InvokeHelper(DISPID dispId, WORD flags, VARTYPE resultType, void*,
                        const BYTE* paramTypes, ...) {
    IUnknown* control = GetControlUnknown();
    if (!control)
        return;
    va_list args;
    va_start(args, paramTypes);
    InvokeDispatch(control, dispId, flags, resultType, paramTypes, args);
    va_end(args);
}

const MessageMap* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CWnd::GetThisMessageMap() {
    static const MessageMapEntry entries[] = {{MapKind::End, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

LRESULT CALLBACK CWnd::WindowProcThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (!wnd)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);

    // A handler may send another message to the same window and re-enter here. Restoring the outer
    // message afterwards keeps Default() in the first handler passing its own message on.
    const MSG outer = wnd->m_currentMsg;
    wnd->m_currentMsg = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
    LRESULT result = 0;
    // No exception may cross into the system's code that called us.
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        AfxReportCaughtException();
    }
    // Also reached after a caught exception, where the result stays 0. The object must still exist
    // when its handler returns.
    wnd->m_currentMsg = outer;

    if (message == WM_NCDESTROY) {
        // Detached first, so PostNcDestroy sees an object without a window; that is this call's
        // last use of the object.
        wnd->Detach();
        wnd->PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    // Commands return from here in either case, so a Message entry for WM_COMMAND is not
    // consulted.
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) {
            *result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_DRAWITEM:
        if (ReflectToChild(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem, message, wParam,
                           lParam, result))
            return TRUE;
        break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam, result))
            return TRUE;
        break;
    default:
        break;
    }

    for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->kind != MapKind::End; ++entry) {
            if (entry->kind == MapKind::Message && entry->message == message &&
                entry->invoke(*this, message, wParam, lParam, *result))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const HWND control = reinterpret_cast<HWND>(lParam);
    LRESULT ignored = 0;
    if (control && ReflectToChild(control, WM_COMMAND, wParam, lParam, &ignored))
        return TRUE;
    // Menus send a null lParam and come straight here. A click on button 1001 arrives as wParam
    // 0x000003E9, which splits into id 1001 and code 0, BN_CLICKED.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnCmdMsg(UINT id, UINT code) {
    for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->kind != MapKind::End; ++entry) {
            LRESULT ignored = 0;
            if (entry->kind == MapKind::Command && entry->id == id && entry->message == code &&
                entry->invoke(*this, WM_COMMAND, 0, 0, ignored))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    CWnd* control = FromHandlePermanent(child);
    // A dialog gets WM_CTLCOLORDLG with its own handle in lParam; the test against this keeps it
    // from notifying itself.
    return control && control != this && control->OnChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const bool isCommand = message == WM_COMMAND;
    // The seven WM_CTLCOLOR messages have consecutive numbers, so a range test covers them, and a
    // ReflectCtlColor entry answers to each of them. WM_DRAWITEM matches neither flag and needs an
    // override.
    const bool isCtlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->kind != MapKind::End; ++entry) {
            const bool matches = (isCommand && entry->kind == MapKind::Reflect &&
                                  entry->message == HIWORD(wParam)) ||
                                 (isCtlColor && entry->kind == MapKind::ReflectCtlColor);
            if (matches && entry->invoke(*this, message, wParam, lParam, *result))
                return TRUE;
        }
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Null during PreSubclassWindow and after Detach. CallWindowProcA is needed because the stored
    // value may be a handle rather than a plain function address.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}
