#include "tests/ui/support/OtherProgram.h"

#include "tests/ui/support/UiTest.h"

OtherProgram::OtherProgram(const RECT& place) {
    // Placed at its start, as a program's first window takes the place it is started with:
    // moving it later would stir the test display's focus.
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USEPOSITION | STARTF_USESIZE;
    startup.dwX = static_cast<DWORD>(place.left);
    startup.dwY = static_cast<DWORD>(place.top);
    startup.dwXSize = static_cast<DWORD>(place.right - place.left);
    startup.dwYSize = static_cast<DWORD>(place.bottom - place.top);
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
    if (::WaitForSingleObject(m_process.hProcess, 5000) != WAIT_OBJECT_0) {
        ::TerminateProcess(m_process.hProcess, 1);
        ::WaitForSingleObject(m_process.hProcess, 5000);
    }
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}
