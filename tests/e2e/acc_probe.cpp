// What a screen reader hears from the running Verinum, read from outside the program as
// one reads it: through oleacc, and the events it raises, watched out of context. One
// question a line in, one answer a line out; it never sends the program input.
//   acc CAPTION ID   name|role|state|default action of control ID of that window (state in
//                    hex), or none
//   live ID          how many live-region events control ID of the main window has raised
//   do CAPTION ID    does the default action of control ID of that window: ok, or failed
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr DWORD kLiveRegionChanged = 0x8019; // EVENT_OBJECT_LIVEREGIONCHANGED
constexpr UINT kQuestion = WM_APP;
DWORD g_mainThread = 0;
HWND g_watched = nullptr; // the last control asked about with live
int g_liveEvents = 0;

std::string Narrow(BSTR text) {
    if (!text)
        return "";
    char buffer[512] = {};
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer - 1, nullptr, nullptr);
    ::SysFreeString(text);
    return buffer;
}

IAccessible* AccessibleOf(HWND control) {
    IAccessible* acc = nullptr;
    if (!control ||
        FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                            IID_IAccessible, reinterpret_cast<void**>(&acc))))
        return nullptr;
    return acc;
}

VARIANT Self() {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

std::string DoDefaultAction(HWND control) {
    IAccessible* acc = AccessibleOf(control);
    if (!acc)
        return "failed";
    const HRESULT hr = acc->accDoDefaultAction(Self());
    acc->Release();
    return SUCCEEDED(hr) ? "ok" : "failed";
}

std::string Describe(HWND control) {
    IAccessible* acc = AccessibleOf(control);
    if (!acc)
        return "none";
    const VARIANT self = Self();
    BSTR name = nullptr;
    BSTR action = nullptr;
    VARIANT role;
    VARIANT state;
    ::VariantInit(&role);
    ::VariantInit(&state);
    acc->get_accName(self, &name);
    acc->get_accRole(self, &role);
    acc->get_accState(self, &state);
    acc->get_accDefaultAction(self, &action);
    acc->Release();
    char line[768];
    std::snprintf(line, sizeof line, "%s|%ld|%lx|%s", Narrow(name).c_str(),
                  role.vt == VT_I4 ? role.lVal : -1L, state.vt == VT_I4 ? state.lVal : 0L,
                  Narrow(action).c_str());
    return line;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window == g_watched && object == OBJID_CLIENT && child == CHILDID_SELF)
        ++g_liveEvents;
}

void Answer(const std::string& question) {
    const size_t blank = question.find(' ');
    const std::string verb = question.substr(0, blank);
    const std::string argument = blank == std::string::npos ? "" : question.substr(blank + 1);
    if (verb == "acc" || verb == "do") {
        const size_t last = argument.rfind(' ');
        const HWND window = ::FindWindowA("#32770", argument.substr(0, last).c_str());
        const HWND control =
            window ? ::GetDlgItem(window, std::atoi(argument.c_str() + last + 1)) : nullptr;
        std::printf("%s\n", (verb == "acc" ? Describe(control) : DoDefaultAction(control)).c_str());
    } else if (verb == "live") {
        const HWND control =
            ::GetDlgItem(::FindWindowA("#32770", " Verinum"), std::atoi(argument.c_str()));
        if (control != g_watched) {
            g_watched = control;
            g_liveEvents = 0;
        }
        std::printf("%d\n", g_liveEvents);
    } else {
        std::printf("? %s\n", question.c_str());
    }
    std::fflush(stdout);
}

// Lines are read on a thread of their own, so that the main thread keeps taking the
// events, which an out-of-context hook delivers through its message queue.
DWORD WINAPI ReadQuestions(void*) {
    char line[512];
    while (std::fgets(line, sizeof line, stdin)) {
        auto* question = new std::string(line);
        question->erase(question->find_last_not_of("\r\n") + 1);
        ::PostThreadMessageA(g_mainThread, kQuestion, 0, reinterpret_cast<LPARAM>(question));
    }
    ::PostThreadMessageA(g_mainThread, WM_QUIT, 0, 0);
    return 0;
}

} // namespace

int main() {
    ::CoInitialize(nullptr);
    g_mainThread = ::GetCurrentThreadId();
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // the queue exists before the reader posts
    const HWINEVENTHOOK hook = ::SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr,
                                                 &OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
    const HANDLE reader = ::CreateThread(nullptr, 0, &ReadQuestions, nullptr, 0, nullptr);
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == kQuestion) {
            auto* question = reinterpret_cast<std::string*>(msg.lParam);
            Answer(*question);
            delete question;
            continue;
        }
        ::DispatchMessageA(&msg);
    }
    // The reader posts the quit as its last step; the wait only lets it return.
    ::WaitForSingleObject(reader, 5000);
    ::CloseHandle(reader);
    ::UnhookWinEvent(hook);
    ::CoUninitialize();
    return 0;
}
