// Helpers for tests that drive real windows from the real resources under Wine.
#ifndef VERINUM_TESTS_UI_SUPPORT_UITEST_H
#define VERINUM_TESTS_UI_SUPPORT_UITEST_H

#include <windows.h>

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Dispatches this thread's messages until the condition holds; false if it never did
// within the timeout. Messages for `dialog` and its controls first go through the window
// objects' PreTranslateMessage and the dialog manager, as in the program's own loop.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000,
               HWND dialog = nullptr);
// Dispatches whatever is queued now, including what that dispatch queues.
void PumpPending(HWND dialog = nullptr);

// Waits for the object to be signalled, or the timeout to pass, while dispatching what
// other threads send to this one: a thread that owns windows must keep answering them, or
// a thread that asks one of its windows something waits for it while it waits for that one.
bool WaitDispatchingSent(HANDLE object, DWORD timeoutMs = 10000);

// The window's text, read with WM_GETTEXT: sent, so for another thread's window this waits
// until that thread answers.
std::string WindowText(HWND hwnd);
// The text the system keeps for the window, read without asking its thread.
std::string StoredWindowText(HWND hwnd);

// The desktop's top-level windows, from the top of the z-order down.
std::vector<HWND> TopLevelWindows();
// This thread's top-level windows.
std::vector<HWND> ThreadWindows();

// Real input, queued as the X server would deliver it: to the window under the pointer, or
// to the one holding the capture, and keys to the focus.
void SendMouseMove(POINT screen);
// Left or right button presses and releases, MOUSEEVENTF_LEFTDOWN and so on, in one batch.
void SendMouseButtons(std::initializer_list<DWORD> flags);
void SendKey(WORD virtualKey);

// A picture of a window's client area, read pixel by pixel in client coordinates.
class WindowPicture {
public:
    enum Source {
        // What the screen shows once the window's pending paints are done: where the
        // program left out a repaint, the old picture is still there.
        Screen,
        // The window drawn afresh (PrintWindow), whatever the screen shows: for a hidden
        // window, or for a state that the test set behind the program's back.
        FreshDrawing,
    };

    explicit WindowPicture(HWND hwnd, Source source = Screen);
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    COLORREF Pixel(int x, int y) const;
    // How many pixels have exactly this colour.
    int Count(COLORREF colour) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// Points the shell's browser at a script that records each address it is asked to open,
// for the life of the object.
class RecordingBrowser {
public:
    RecordingBrowser();
    ~RecordingBrowser();
    RecordingBrowser(const RecordingBrowser&) = delete;
    RecordingBrowser& operator=(const RecordingBrowser&) = delete;

    // The addresses opened so far, one per line.
    std::string Log() const;
    // Waits until at least `count` addresses were opened; false on timeout.
    bool WaitForOpens(int count, DWORD timeoutMs = 10000) const;

private:
    std::string m_unixLog;
    std::string m_windowsLog;
};

// Runs the steps one per timer tick on this thread, inside whatever message loop runs then
// (a modal dialog's, say). Whatever a step queues, input included, is handled before the
// next step: the system hands out a timer message only when nothing else is waiting. A step
// that throws fails the test, and the steps after it still run, so that the last ones can
// close what the test opened.
class TimerSteps {
public:
    explicit TimerSteps(std::vector<std::function<void()>> steps);
    ~TimerSteps();
    TimerSteps(const TimerSteps&) = delete;
    TimerSteps& operator=(const TimerSteps&) = delete;

    bool Done() const { return m_next == m_steps.size(); }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);

    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
};

// Watches from a thread of its own for top-level windows of this process with the given
// caption (message boxes, dialogs), records the static texts of each and ends it with OK.
// What the watch throws comes out of Seen and WaitForCount, on the test's thread. The
// windows it watches belong to the test's thread, which may be busy or waiting for the
// watcher, so the watcher never sends them a message: it reads what the system keeps and
// posts what it asks.
class WindowCloser {
public:
    explicit WindowCloser(std::string caption);
    ~WindowCloser();
    WindowCloser(const WindowCloser&) = delete;
    WindowCloser& operator=(const WindowCloser&) = delete;

    // The static texts of each window seen so far, joined by newlines, one entry a window.
    std::vector<std::string> Seen() const;
    bool WaitForCount(size_t count, DWORD timeoutMs = 10000) const;

private:
    static DWORD WINAPI Watch(void* self);
    void WatchUntilStopped();
    void Record(HWND window);

    std::string m_caption;
    HANDLE m_stop;
    HANDLE m_thread;
    mutable CRITICAL_SECTION m_lock;
    std::vector<std::string> m_seen;
    std::exception_ptr m_error;
    // Only the watcher's thread uses it.
    std::vector<HWND> m_recorded;
};

#endif
