// What a control tells screen readers about itself (MSAA). The system's own proxy for the
// window answers everything; a control replaces only the facts it knows better. Windows'
// dynamic annotation would do the same without an object of ours, but Wine's oleacc does
// not implement it (every IAccPropServices call fails with E_NOTIMPL), so the control
// answers WM_GETOBJECT with this proxy, which serves on both.
#ifndef VERINUM_PLATFORM_ACCESSIBLEPROXY_H
#define VERINUM_PLATFORM_ACCESSIBLEPROXY_H

#include <windows.h>

#include <string>

struct AccessibleFacts {
    std::wstring name;             // empty: the system's
    long role = 0;                 // 0: the system's
    long addedState = 0;           // STATE_SYSTEM_* bits over the system's
    long removedState = 0;         // and bits taken from them
    std::wstring defaultAction;    // empty: the system's
    UINT defaultActionMessage = 0; // posted to the window to do it; 0: the system's way
};

// WM_GETOBJECT's answer: for the window's client area, the system's proxy with these facts
// in place; 0 for any other object, which the caller then leaves to Default().
LRESULT AnswerAccessibleObject(HWND window, DWORD flags, DWORD objectId,
                               const AccessibleFacts& facts);

// Marks the window's client area a polite live region, so that a screen reader speaks it
// when EVENT_OBJECT_LIVEREGIONCHANGED is raised, without taking the focus there; the mark
// goes with Unmark, before the window does. Through Windows' dynamic annotation: the live
// setting has no MSAA property of its own. Wine's oleacc does not keep it (the event still
// comes).
void MarkPoliteLiveRegion(HWND window);
void UnmarkLiveRegion(HWND window);
// Tells screen readers that the live region's text has changed, to be read out.
void AnnounceLiveRegion(HWND window);

// Text in the system code page as a screen reader takes it, the access key's '&' left out.
std::wstring AccessibleText(const char* text);

#endif
