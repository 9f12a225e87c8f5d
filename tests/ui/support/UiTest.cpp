#include "tests/ui/support/UiTest.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        PumpPending();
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

void PumpPending() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

std::string WindowText(HWND hwnd) {
    std::string text(static_cast<size_t>(::GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(static_cast<size_t>(::GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

WindowPicture::WindowPicture(HWND hwnd) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    m_width = client.right;
    m_height = client.bottom;
    HDC screen = ::GetDC(nullptr);
    m_dc = ::CreateCompatibleDC(screen);
    m_bitmap = ::CreateCompatibleBitmap(screen, m_width, m_height);
    ::ReleaseDC(nullptr, screen);
    m_previous = ::SelectObject(m_dc, m_bitmap);
    ::PrintWindow(hwnd, m_dc, PW_CLIENTONLY);
}

WindowPicture::~WindowPicture() {
    ::SelectObject(m_dc, m_previous);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

COLORREF WindowPicture::Pixel(int x, int y) const {
    return ::GetPixel(m_dc, x, y);
}

namespace {
const char kBrowserKey[] = "Software\\Wine\\WineBrowser";
}

RecordingBrowser::RecordingBrowser() {
    const char* script = std::getenv("VERINUM_RECORD_BROWSER");
    std::ostringstream name;
    name << "/tmp/verinum-browser-" << ::GetCurrentProcessId() << ".log";
    m_unixLog = name.str();
    m_windowsLog = "Z:" + m_unixLog;
    for (char& c : m_windowsLog)
        c = c == '/' ? '\\' : c;
    ::DeleteFileA(m_windowsLog.c_str());
    ::SetEnvironmentVariableA("VERINUM_BROWSER_LOG", m_unixLog.c_str());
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
