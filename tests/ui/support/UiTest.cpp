#include "tests/ui/support/UiTest.h"

#include "tests/ui/support/TimeScale.h"

#include "platform/CWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs, HWND dialog) {
    const ULONGLONG deadline = ::GetTickCount64() + ScaledTimeout(timeoutMs);
    for (;;) {
        PumpPending(dialog);
        if (condition())
            return true;
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline)
            return false;
        // Sleeps until a message arrives, or briefly so that outside changes are seen.
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                    static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 20)),
                                    QS_ALLINPUT);
    }
}

void PumpPending(HWND dialog) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog && CWnd::WalkPreTranslateTree(dialog, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

bool WaitDispatchingSent(HANDLE object, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + ScaledTimeout(timeoutMs);
    for (;;) {
        const ULONGLONG now = ::GetTickCount64();
        const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &object, FALSE, left, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0)
            return true;
        if (woken != WAIT_OBJECT_0 + 1)
            return false;
        // Dispatches the sent messages only; what is posted stays queued for the test.
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

std::string WindowText(HWND hwnd) {
    std::string text(static_cast<size_t>(::GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string StoredWindowText(HWND hwnd) {
    wchar_t wide[512] = {};
    const int length = ::InternalGetWindowText(hwnd, wide, static_cast<int>(std::size(wide)));
    std::string text(static_cast<size_t>(length) * 2, '\0');
    text.resize(static_cast<size_t>(::WideCharToMultiByte(
        CP_ACP, 0, wide, length, text.data(), static_cast<int>(text.size()), nullptr, nullptr)));
    return text;
}

namespace {

struct CollectedWindows {
    std::vector<HWND> windows;
    std::exception_ptr error;
};

// A named CALLBACK: on i686 a lambda does not convert to the stdcall WNDENUMPROC. No
// exception may cross the system's frames that call it, so it only collects, and what
// stops the walk is thrown again once the walk has returned.
BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    auto* collected = reinterpret_cast<CollectedWindows*>(context);
    try {
        collected->windows.push_back(window);
        return TRUE;
    } catch (...) {
        collected->error = std::current_exception();
        return FALSE;
    }
}

std::vector<HWND> Collected(CollectedWindows& collected) {
    if (collected.error)
        std::rethrow_exception(collected.error);
    return std::move(collected.windows);
}

} // namespace

std::vector<HWND> TopLevelWindows() {
    CollectedWindows collected;
    ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&collected));
    return Collected(collected);
}

std::vector<HWND> ThreadWindows() {
    CollectedWindows collected;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow,
                        reinterpret_cast<LPARAM>(&collected));
    return Collected(collected);
}

void SendMouseMove(POINT screen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
}

void SendMouseButtons(std::initializer_list<DWORD> flags) {
    std::vector<INPUT> inputs;
    for (DWORD flag : flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flag;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void SendKey(WORD virtualKey) {
    INPUT inputs[2]{};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = virtualKey;
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

WindowPicture::WindowPicture(HWND hwnd, Source source) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    m_width = client.right;
    m_height = client.bottom;
    HDC screen = ::GetDC(nullptr);
    m_dc = ::CreateCompatibleDC(screen);
    m_bitmap = ::CreateCompatibleBitmap(screen, m_width, m_height);
    ::ReleaseDC(nullptr, screen);
    m_previous = ::SelectObject(m_dc, m_bitmap);
    if (source == FreshDrawing) {
        ::PrintWindow(hwnd, m_dc, PW_CLIENTONLY);
        return;
    }
    // The paints still pending in the window's top-level window are done first, as the
    // program's loop would do them; nothing else makes the window draw itself anew.
    ::RedrawWindow(::GetAncestor(hwnd, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC shown = ::GetDC(hwnd);
    ::BitBlt(m_dc, 0, 0, m_width, m_height, shown, 0, 0, SRCCOPY);
    ::ReleaseDC(hwnd, shown);
}

WindowPicture::~WindowPicture() {
    ::SelectObject(m_dc, m_previous);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

COLORREF WindowPicture::Pixel(int x, int y) const {
    return ::GetPixel(m_dc, x, y);
}

int WindowPicture::Count(COLORREF colour) const {
    int count = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            count += Pixel(x, y) == colour;
    return count;
}

namespace {
const char kBrowserKey[] = "Software\\Wine\\WineBrowser";
}

RecordingBrowser::RecordingBrowser() {
    // The script runs as a Unix program with the environment this process started with,
    // so the log's place comes from there too.
    const char* script = std::getenv("VERINUM_RECORD_BROWSER");
    const char* log = std::getenv("VERINUM_BROWSER_LOG");
    m_unixLog = log ? log : "";
    m_windowsLog = "Z:" + m_unixLog;
    for (char& c : m_windowsLog)
        c = c == '/' ? '\\' : c;
    ::DeleteFileA(m_windowsLog.c_str());
    const std::string browsers = script ? script : "";
    ::RegSetKeyValueA(HKEY_CURRENT_USER, kBrowserKey, "Browsers", REG_SZ, browsers.c_str(),
                      static_cast<DWORD>(browsers.size() + 1));
}

RecordingBrowser::~RecordingBrowser() {
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kBrowserKey, "Browsers");
    ::DeleteFileA(m_windowsLog.c_str());
}

std::string RecordingBrowser::Log() const {
    std::ifstream file(m_windowsLog, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool RecordingBrowser::WaitForOpens(int count, DWORD timeoutMs) const {
    return PumpUntil(
        [&] {
            const std::string log = Log();
            return std::count(log.begin(), log.end(), '\n') >= count;
        },
        timeoutMs);
}

WindowCloser::WindowCloser(std::string caption)
    : m_caption(std::move(caption)), m_stop(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    ::InitializeCriticalSection(&m_lock);
    m_thread = ::CreateThread(nullptr, 0, &Watch, this, 0, nullptr);
}

WindowCloser::~WindowCloser() {
    ::SetEvent(m_stop);
    if (!WaitDispatchingSent(m_thread)) {
        // Its memory goes with this object, so the watcher must not go on.
        ADD_FAILURE() << "the watch for \"" << m_caption << "\" did not stop";
        ::TerminateThread(m_thread, 1);
    }
    ::CloseHandle(m_thread);
    ::CloseHandle(m_stop);
    ::DeleteCriticalSection(&m_lock);
}

DWORD WINAPI WindowCloser::Watch(void* self) {
    auto* closer = static_cast<WindowCloser*>(self);
    // A thread's start routine is called by the system too: nothing may leave it.
    try {
        closer->WatchUntilStopped();
    } catch (...) {
        ::EnterCriticalSection(&closer->m_lock);
        closer->m_error = std::current_exception();
        ::LeaveCriticalSection(&closer->m_lock);
    }
    return 0;
}

void WindowCloser::WatchUntilStopped() {
    while (::WaitForSingleObject(m_stop, 20) == WAIT_TIMEOUT) {
        for (HWND window : TopLevelWindows()) {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) &&
                StoredWindowText(window) == m_caption &&
                std::find(m_recorded.begin(), m_recorded.end(), window) == m_recorded.end())
                Record(window);
        }
    }
}

void WindowCloser::Record(HWND window) {
    std::string texts;
    for (HWND child = ::GetWindow(window, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        ::GetClassNameA(child, className, sizeof className);
        const std::string text = StoredWindowText(child);
        if (lstrcmpiA(className, "Static") == 0 && !text.empty())
            texts += (texts.empty() ? "" : "\n") + text;
    }
    ::EnterCriticalSection(&m_lock);
    m_seen.push_back(texts);
    ::LeaveCriticalSection(&m_lock);
    // The window stays until its thread takes the posted OK, which may be a while.
    m_recorded.push_back(window);
    ::PostMessageA(window, WM_COMMAND, IDOK, 0);
}

std::vector<std::string> WindowCloser::Seen() const {
    ::EnterCriticalSection(&m_lock);
    const std::exception_ptr error = m_error;
    std::vector<std::string> seen = m_seen;
    ::LeaveCriticalSection(&m_lock);
    if (error)
        std::rethrow_exception(error);
    return seen;
}

bool WindowCloser::WaitForCount(size_t count, DWORD timeoutMs) const {
    return PumpUntil([&] { return Seen().size() >= count; }, timeoutMs);
}

namespace {
// The steps being run; one set at a time on the test thread.
TimerSteps* g_timerSteps = nullptr;
} // namespace

TimerSteps::TimerSteps(std::vector<std::function<void()>> steps) : m_steps(std::move(steps)) {
    g_timerSteps = this;
    m_timer = ::SetTimer(nullptr, 0, 10, &OnTimer);
}

TimerSteps::~TimerSteps() {
    ::KillTimer(nullptr, m_timer);
    g_timerSteps = nullptr;
}

void CALLBACK TimerSteps::OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    TimerSteps* self = g_timerSteps;
    if (!self || timer != self->m_timer || self->Done())
        return;
    // Counted first: a step may run a nested loop in which the next ticks arrive.
    const size_t step = self->m_next++;
    // No exception may cross the system's frames that dispatched the tick.
    try {
        self->m_steps[step]();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "timer step " << step + 1 << " threw: " << error.what();
    } catch (...) {
        ADD_FAILURE() << "timer step " << step + 1 << " threw";
    }
    if (self->Done())
        ::KillTimer(nullptr, self->m_timer);
}
