// Helpers for tests that drive real windows from the real resources under Wine.
#ifndef VERINUM_TESTS_UI_SUPPORT_UITEST_H
#define VERINUM_TESTS_UI_SUPPORT_UITEST_H

#include <windows.h>

#include <functional>
#include <string>

// Dispatches this thread's messages until the condition holds; false if it never did
// within the timeout.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
// Dispatches whatever is queued now, including what that dispatch queues.
void PumpPending();

// The window's text, read with WM_GETTEXT.
std::string WindowText(HWND hwnd);

// A picture of a window as it paints itself (PrintWindow), read pixel by pixel in client
// coordinates.
class WindowPicture {
public:
    explicit WindowPicture(HWND hwnd);
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    COLORREF Pixel(int x, int y) const;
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

#endif
