#include "tests/ui/support/OtherProgram.h"

#include "tests/ui/support/UiTest.h"

#include <utility>

OtherProgram::OtherProgram(const RECT& place) {
    // Placed at its start, as a program's first window takes the place it is started with:
    // moving it later would stir the test display's focus. Notepad opens where its settings
    // say it last was, so the place is written there.
    HKEY settings = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Notepad", 0, nullptr, 0,
                          KEY_SET_VALUE, nullptr, &settings, nullptr) == ERROR_SUCCESS) {
        const std::pair<const char*, LONG> values[] = {{"iWindowPosX", place.left},
                                                       {"iWindowPosY", place.top},
                                                       {"iWindowPosDX", place.right - place.left},
                                                       {"iWindowPosDY", place.bottom - place.top}};
        for (const auto& [name, value] : values) {
            const DWORD data = static_cast<DWORD>(value);
            ::RegSetValueExA(settings, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                             sizeof data);
        }
        ::RegCloseKey(settings);
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    char command[] = "notepad.exe";
    if (!::CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &m_process))
        return;
    PumpUntil(
        [&] {
            for (HWND window : TopLevelWindows()) {
                DWORD process = 0;
                ::GetWindowThreadProcessId(window, &process);
                if (process == m_process.dwProcessId && ::IsWindowVisible(window) &&
                    !::GetWindow(window, GW_OWNER))
                    m_window = window;
            }
            // Started as the user starts a program: it takes the foreground.
            return m_window && ::GetForegroundWindow() == m_window;
        },
        10000);
}

OtherProgram::~OtherProgram() {
    if (!m_process.hProcess)
        return;
    if (m_window)
        ::PostMessageA(m_window, WM_CLOSE, 0, 0);
    // Closing, it gives the activation back to this thread's windows.
    if (!WaitDispatchingSent(m_process.hProcess, 5000)) {
        ::TerminateProcess(m_process.hProcess, 1);
        WaitDispatchingSent(m_process.hProcess, 5000);
    }
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}
