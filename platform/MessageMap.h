// Per-class message maps. Each class that declares one gets a static table chained to its
// base class's table; an entry cracks the message's arguments once and calls a typed
// handler. The lambdas are written inside a member of the class, so handlers may be
// protected.
#ifndef VERINUM_PLATFORM_MESSAGEMAP_H
#define VERINUM_PLATFORM_MESSAGEMAP_H

#include "platform/CPoint.h"

#include <windows.h>

class CWnd;

enum class MapKind {
    End,
    Message,         // a window message sent to the window itself
    Command,         // WM_COMMAND with this id and notification code, sent to the parent
    Reflect,         // a control's own WM_COMMAND notification, reflected back to it
    ReflectCtlColor, // a WM_CTLCOLOR* request about the control, reflected back to it
};

struct MessageMapEntry {
    MapKind kind;
    UINT message; // Message: the message; Command and Reflect: the notification code
    UINT id;      // Command: the command or control id
    // Returns false to decline, so that the message goes on to the next handler.
    bool (*invoke)(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;
};

#define DECLARE_MESSAGE_MAP()                                                                  \
public:                                                                                        \
    static const MessageMap* GetThisMessageMap();                                              \
                                                                                               \
protected:                                                                                     \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                 \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }          \
    const MessageMap* theClass::GetThisMessageMap() {                                          \
        using ThisClass = theClass;                                                            \
        using TheBaseClass = baseClass;                                                        \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                      \
    { MapKind::End, 0, 0, nullptr }                                                            \
    }                                                                                          \
    ;                                                                                          \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries};                 \
    return &map;                                                                               \
    }

// The body sees `self` (the object as its own class), message, wParam, lParam and result.
#define VERINUM_MAP_HANDLER(...)                                                               \
    [](CWnd & wnd_, [[maybe_unused]] UINT message, [[maybe_unused]] WPARAM wParam,             \
       [[maybe_unused]] LPARAM lParam, [[maybe_unused]] LRESULT & result) -> bool {            \
        auto& self = static_cast<ThisClass&>(wnd_);                                            \
        __VA_ARGS__                                                                            \
    }

#define VERINUM_ON_MESSAGE(msg, ...)                                                           \
    {MapKind::Message, msg, 0, VERINUM_MAP_HANDLER(__VA_ARGS__)},

#define ON_WM_PAINT() VERINUM_ON_MESSAGE(WM_PAINT, self.OnPaint(); return true;)
#define ON_WM_DESTROY() VERINUM_ON_MESSAGE(WM_DESTROY, self.OnDestroy(); return true;)
#define ON_WM_SYSCOMMAND()                                                                     \
    VERINUM_ON_MESSAGE(WM_SYSCOMMAND, self.OnSysCommand(static_cast<UINT>(wParam), lParam);    \
                       return true;)
#define ON_WM_QUERYDRAGICON()                                                                  \
    VERINUM_ON_MESSAGE(WM_QUERYDRAGICON,                                                       \
                       result = reinterpret_cast<LRESULT>(self.OnQueryDragIcon()); return true;)
#define ON_WM_HELPINFO()                                                                       \
    VERINUM_ON_MESSAGE(WM_HELP,                                                                \
                       result = self.OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));          \
                       return true;)
#define ON_WM_GETDLGCODE()                                                                     \
    VERINUM_ON_MESSAGE(WM_GETDLGCODE, result = self.OnGetDlgCode(); return true;)
#define ON_WM_CHAR()                                                                           \
    VERINUM_ON_MESSAGE(WM_CHAR,                                                                \
                       self.OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); \
                       return true;)
#define ON_WM_KEYDOWN()                                                                        \
    VERINUM_ON_MESSAGE(WM_KEYDOWN,                                                             \
                       self.OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam),               \
                                      HIWORD(lParam));                                         \
                       return true;)
#define ON_WM_SETFOCUS()                                                                       \
    VERINUM_ON_MESSAGE(WM_SETFOCUS,                                                            \
                       self.OnSetFocus(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam))); \
                       return true;)
#define ON_WM_UPDATEUISTATE()                                                                  \
    VERINUM_ON_MESSAGE(WM_UPDATEUISTATE,                                                       \
                       self.OnUpdateUIState(LOWORD(wParam), HIWORD(wParam)); return true;)
#define ON_WM_SYSCOLORCHANGE()                                                                 \
    VERINUM_ON_MESSAGE(WM_SYSCOLORCHANGE, self.OnSysColorChange(); return true;)
// A request for the window's accessible object: the object id (OBJID_CLIENT, ...) and the
// flags the system passed, answered with LresultFromObject or declined with Default().
#define ON_WM_GETOBJECT()                                                                      \
    VERINUM_ON_MESSAGE(WM_GETOBJECT,                                                           \
                       result = self.OnGetObject(static_cast<DWORD>(wParam),                   \
                                                 static_cast<DWORD>(lParam));                  \
                       return true;)
#define ON_WM_MOUSEMOVE()                                                                      \
    VERINUM_ON_MESSAGE(WM_MOUSEMOVE,                                                           \
                       self.OnMouseMove(static_cast<UINT>(wParam), CPoint::FromLParam(lParam)); \
                       return true;)
#define ON_WM_LBUTTONDOWN()                                                                    \
    VERINUM_ON_MESSAGE(WM_LBUTTONDOWN,                                                         \
                       self.OnLButtonDown(static_cast<UINT>(wParam),                           \
                                          CPoint::FromLParam(lParam));                         \
                       return true;)
#define ON_WM_SETCURSOR()                                                                      \
    VERINUM_ON_MESSAGE(WM_SETCURSOR,                                                           \
                       result = self.OnSetCursor(CWnd::FromHandlePermanent(                    \
                                                     reinterpret_cast<HWND>(wParam)),          \
                                                 LOWORD(lParam), HIWORD(lParam));              \
                       return true;)
#define ON_WM_KILLFOCUS()                                                                      \
    VERINUM_ON_MESSAGE(WM_KILLFOCUS,                                                           \
                       self.OnKillFocus(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam))); \
                       return true;)
#define ON_WM_CAPTURECHANGED()                                                                 \
    VERINUM_ON_MESSAGE(WM_CAPTURECHANGED,                                                      \
                       self.OnCaptureChanged(                                                  \
                           CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));         \
                       return true;)
// The monitor's new DPI (the same across and down) and the window's suggested rectangle.
#define ON_WM_DPICHANGED()                                                                     \
    VERINUM_ON_MESSAGE(WM_DPICHANGED,                                                          \
                       self.OnDpiChanged(LOWORD(wParam), HIWORD(wParam),                       \
                                         reinterpret_cast<RECT*>(lParam));                     \
                       return true;)
// Windows 10's (1703), which the headers give only to programs that need that version.
#ifndef WM_DPICHANGED_AFTERPARENT
#define WM_DPICHANGED_AFTERPARENT 0x02E3
#endif
// The window's parent has moved to a monitor of another scale; the control's own DPI is
// GetWindowDpi's answer now.
#define ON_WM_DPICHANGED_AFTERPARENT()                                                             \
    VERINUM_ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, self.OnDpiChangedAfterParent(); return true;)
#define ON_WM_NCDESTROY() VERINUM_ON_MESSAGE(WM_NCDESTROY, self.OnNcDestroy(); return true;)
#define ON_WM_NCHITTEST()                                                                      \
    VERINUM_ON_MESSAGE(WM_NCHITTEST, result = self.OnNcHitTest(CPoint::FromLParam(lParam));    \
                       return true;)

// Command ids from menus and BN_CLICKED share notification code 0.
#define ON_COMMAND(id, memberFn)                                                               \
    {MapKind::Command, 0, id, VERINUM_MAP_HANDLER(self.memberFn(); return true;)},
#define ON_BN_CLICKED(id, memberFn)                                                            \
    {MapKind::Command, BN_CLICKED, id, VERINUM_MAP_HANDLER(self.memberFn(); return true;)},
#define ON_CONTROL_REFLECT(code, memberFn)                                                     \
    {MapKind::Reflect, code, 0, VERINUM_MAP_HANDLER(self.memberFn(); return true;)},
// A null brush declines, and the parent's own colour handling applies.
#define ON_WM_CTLCOLOR_REFLECT()                                                               \
    {MapKind::ReflectCtlColor, 0, 0,                                                           \
     VERINUM_MAP_HANDLER(CDC dc(reinterpret_cast<HDC>(wParam));                                \
                         HBRUSH brush = self.CtlColor(&dc, message - WM_CTLCOLORMSGBOX);       \
                         result = reinterpret_cast<LRESULT>(brush); return brush != nullptr;)},

#endif
