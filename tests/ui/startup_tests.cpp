// Start-up and shut-down of the application: OLE refusing to start, the real program's main
// window as the owner of what it opens, and the real program ended by its user while another
// program waits for what it copied.
#include "app/CVerinumApp.h"
#include "platform/CWinApp.h"
#include "res/resource.h"
#include "tests/ui/support/ClipboardText.h"
#include "tests/ui/support/TimeScale.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

std::string ProgramPath() {
    return std::getenv("VERINUM_EXE") ? std::getenv("VERINUM_EXE") : "";
}

// The real Verinum.exe, or a copy of it, started as a user would.
class RunningProgram {
public:
    explicit RunningProgram(const std::string& path = ProgramPath()) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!::CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &m_process))
            return;
        PumpUntil([&] { return (m_window = FindMainWindow()) != nullptr; }, 10000);
    }
    ~RunningProgram() {
        if (m_process.hProcess && ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_process.hProcess, 1);
            // Gone before its file is.
            WaitDispatchingSent(m_process.hProcess);
        }
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }

    HWND Window() const { return m_window; }
    // Its visible dialogs and message boxes but the main window, once one shows.
    std::vector<HWND> WaitForBoxes() const {
        std::vector<HWND> boxes;
        PumpUntil([&] { return !(boxes = Boxes()).empty(); }, 10000);
        return boxes;
    }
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
    // Its visible dialog windows with that caption, or with any caption.
    std::vector<HWND> Dialogs(const char* caption) const {
        std::vector<HWND> dialogs;
        for (HWND window = ::FindWindowExA(nullptr, nullptr, "#32770", caption); window;
             window = ::FindWindowExA(nullptr, window, "#32770", caption)) {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process == m_process.dwProcessId && ::IsWindowVisible(window))
                dialogs.push_back(window);
        }
        return dialogs;
    }
    HWND FindMainWindow() const {
        const std::vector<HWND> windows = Dialogs(" Verinum");
        return windows.empty() ? nullptr : windows[0];
    }
    std::vector<HWND> Boxes() const {
        std::vector<HWND> boxes = Dialogs(nullptr);
        boxes.erase(std::remove(boxes.begin(), boxes.end(), m_window), boxes.end());
        return boxes;
    }

    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

// A copy of the real program under another file name, in a folder of its own that goes with
// it. Made before the program starts, so that it goes after the program has ended.
class ProgramCopy {
public:
    explicit ProgramCopy(const char* fileName) {
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "verinum-startup-" + std::to_string(::GetCurrentProcessId());
        m_path = m_folder + "\\" + fileName;
        if (::CreateDirectoryA(m_folder.c_str(), nullptr))
            m_copied = ::CopyFileA(ProgramPath().c_str(), m_path.c_str(), TRUE) != FALSE;
    }
    ~ProgramCopy() {
        ::DeleteFileA(m_path.c_str());
        ::RemoveDirectoryA(m_folder.c_str());
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    bool Copied() const { return m_copied; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
    bool m_copied = false;
};

// One run of the real program, under a file name with two dots, for both: its main window
// owns the About box and its error boxes, and it is named after its file without the last
// extension only. Holding the clipboard here makes its Copy fail.
TEST(Startup, TheMainWindowOwnsItsBoxesAndErrorsBearTheFileName) {
    ProgramCopy copy("Verinum.test.exe");
    ASSERT_TRUE(copy.Copied());
    RunningProgram program(copy.Path());
    ASSERT_NE(program.Window(), nullptr);
    const auto close = [](HWND box) {
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(box); }, 10000));
    };

    ::PostMessageA(program.Window(), WM_COMMAND, ID_MENU_ABOUT, 0);
    std::vector<HWND> boxes = program.WaitForBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the About box did not show";
    EXPECT_EQ(StoredWindowText(boxes[0]), "About Verinum");
    EXPECT_EQ(::GetWindow(boxes[0], GW_OWNER), program.Window());
    close(boxes[0]);

    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::PostMessageA(program.Window(), WM_COMMAND, ID_MENU_COPY, 0);
    boxes = program.WaitForBoxes();
    ::CloseClipboard();
    ASSERT_EQ(boxes.size(), 1u) << "no error box showed";
    EXPECT_EQ(StoredWindowText(boxes[0]), "Verinum.test");
    EXPECT_EQ(::GetWindow(boxes[0], GW_OWNER), program.Window());
    close(boxes[0]);

    ::PostMessageA(program.Window(), WM_COMMAND, ID_MENU_EXIT, 0);
    EXPECT_TRUE(program.Ended());
}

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
