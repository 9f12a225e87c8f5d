// Start-up and shut-down of the application: OLE refusing to start, and the real program
// ended by its user while another program waits for what it copied.
#include "app/CVerinumApp.h"
#include "platform/CWinApp.h"
#include "res/resource.h"
#include "tests/ui/support/ClipboardText.h"
#include "tests/ui/support/TimeScale.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

TEST(Startup, FailedOleIsReportedAndNoWindowIsShown) {
    // A thread in the multithreaded apartment cannot start OLE's single-threaded one.
    ASSERT_EQ(::CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CVerinumApp app;
    WindowCloser messageBoxes(app.m_strAppName.GetString());
    WindowCloser mainWindows(" Verinum");

    EXPECT_FALSE(app.InitInstance());
    ::CoUninitialize();

    ASSERT_EQ(messageBoxes.Seen().size(), 1u);
    EXPECT_EQ(messageBoxes.Seen()[0], "Failed OLE");
    EXPECT_TRUE(mainWindows.Seen().empty());
}

// The real Verinum.exe, started as a user would.
class RunningProgram {
public:
    RunningProgram() {
        std::string path = std::getenv("VERINUM_EXE") ? std::getenv("VERINUM_EXE") : "";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!::CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &m_process))
            return;
        PumpUntil([&] { return (m_window = FindMainWindow()) != nullptr; }, 10000);
    }
    ~RunningProgram() {
        if (m_process.hProcess && ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_process.hProcess, 1);
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }

    HWND Window() const { return m_window; }
    // Sends to one of its windows and waits for the answer, but not for ever: the program
    // may hang, and this test must then fail, not hang with it.
    bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
        DWORD_PTR answer = 0;
        return ::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL,
                                     ScaledTimeout(10000), &answer) != 0;
    }
    bool Ended(DWORD timeoutMs = 10000) const {
        return WaitDispatchingSent(m_process.hProcess, timeoutMs);
    }

private:
    HWND FindMainWindow() const {
        for (HWND window = ::FindWindowExA(nullptr, nullptr, "#32770", " Verinum"); window;
             window = ::FindWindowExA(nullptr, window, "#32770", " Verinum")) {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process == m_process.dwProcessId && ::IsWindowVisible(window))
                return window;
        }
        return nullptr;
    }

    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

TEST(Shutdown, ExitTheCloseBoxAndTheSystemMenuEndTheProgram) {
    const struct {
        const char* how;
        UINT message;
        WPARAM wParam;
    } ways[] = {
        {"File > Exit", WM_COMMAND, ID_MENU_EXIT},
        {"close box, Alt+F4, system menu Close", WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const auto& way : ways) {
        RunningProgram program;
        ASSERT_NE(program.Window(), nullptr) << "Verinum.exe did not show its window";
        ::PostMessageA(program.Window(), way.message, way.wParam, 0);
        EXPECT_TRUE(program.Ended()) << way.how;
    }
}

TEST(Shutdown, CopiedTextOutlivesTheProgram) {
    RunningProgram program;
    ASSERT_NE(program.Window(), nullptr);
    HWND number = ::GetDlgItem(program.Window(), IDC_NUMBER);
    ASSERT_TRUE(
        program.Send(number, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("4000-0000-0000-0002")));
    ASSERT_TRUE(program.Send(program.Window(), WM_COMMAND, ID_MENU_COPY, 0));
    ::PostMessageA(program.Window(), WM_COMMAND, ID_MENU_EXIT, 0);
    ASSERT_TRUE(program.Ended());

    EXPECT_EQ(ClipboardText(), "4000-0000-0000-0002");
}

} // namespace
