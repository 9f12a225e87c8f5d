// The end-to-end tests' eyes inside Wine: answers questions about the running Verinum's
// windows, one line in and one line out, and never sends the program any input. While it
// runs it is also the Wine process that keeps the clipboard served after Verinum has quit.
// The one thing it sets is the browser that the shell starts for an address, in the
// registry: a Wine process started for that would cost a second under emulation.
#include "app/WebAddresses.h"
#include "tests/ui/support/ClipboardText.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HWND Shown(const char* caption) {
    HWND window = ::FindWindowA(nullptr, caption);
    return window && ::IsWindowVisible(window) ? window : nullptr;
}

HWND MainWindow() { return ::FindWindowA("#32770", " Verinum"); }

bool MenuOpen() {
    for (HWND menu = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); menu;
         menu = ::FindWindowExA(nullptr, menu, "#32768", nullptr))
        if (::IsWindowVisible(menu))
            return true;
    return false;
}

// WM_GETTEXT crosses the process boundary; the timeout keeps a hung program from hanging
// the test along with it.
std::string Text(HWND window) {
    char text[256] = {};
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                               SMTO_ABORTIFHUNG, 5000, &copied))
        return "<no answer>";
    return text;
}

// The control of the main window that has the keyboard focus: 0 when none has.
int FocusedItem() {
    HWND main = MainWindow();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!main || !::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &info) ||
        !info.hwndFocus || ::GetParent(info.hwndFocus) != main)
        return 0;
    return ::GetDlgCtrlID(info.hwndFocus);
}

void PrintRect(HWND window) {
    RECT rect{};
    if (window && ::GetWindowRect(window, &rect))
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top);
    else
        std::printf("none\n");
}

BOOL CALLBACK ClearIfUnpainted(HWND child, LPARAM painted) {
    if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE))
        *reinterpret_cast<bool*>(painted) = false;
    return TRUE;
}

// Painted when neither the window nor any of its children waits for WM_PAINT.
bool Painted(HWND window) {
    bool painted = !::GetUpdateRect(window, nullptr, FALSE);
    ::EnumChildWindows(window, &ClearIfUnpainted, reinterpret_cast<LPARAM>(&painted));
    return painted;
}

// winebrowser starts the first program that this value names.
bool NameBrowser(const std::string& command) {
    const char key[] = "Software\\Wine\\WineBrowser";
    if (command.empty()) {
        const LSTATUS status = ::RegDeleteKeyValueA(HKEY_CURRENT_USER, key, "Browsers");
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    return ::RegSetKeyValueA(HKEY_CURRENT_USER, key, "Browsers", REG_SZ, command.c_str(),
                             static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
}

// One question a line:
//   shown CAPTION      1 when a visible top-level window has exactly this caption, else 0
//   rect CAPTION       that window's screen rectangle: left top width height, or none
//   painted CAPTION    1 when that window and its children have nothing left to paint
//   item-text ID       the text of control ID of the main window
//   item-rect ID       the screen rectangle of control ID of the main window
//   focus              the id of the main window's control that has the focus, or 0
//   menu               1 while a popup menu is open, else 0
//   clipboard          the clipboard's plain text as Wine programs see it
//   help-url           the address that Online Help opens
//   browser COMMAND    names COMMAND as the browser, or none when COMMAND is empty; 1 once
//                      done, else 0
void Answer(const std::string& question) {
    const size_t blank = question.find(' ');
    const std::string verb = question.substr(0, blank);
    const std::string argument = blank == std::string::npos ? "" : question.substr(blank + 1);
    const int id = std::atoi(argument.c_str());
    if (verb == "shown")
        std::printf("%d\n", Shown(argument.c_str()) != nullptr);
    else if (verb == "rect")
        PrintRect(Shown(argument.c_str()));
    else if (verb == "painted")
        std::printf("%d\n", Shown(argument.c_str()) && Painted(Shown(argument.c_str())));
    else if (verb == "item-text")
        std::printf("%s\n", MainWindow() ? Text(::GetDlgItem(MainWindow(), id)).c_str() : "<no window>");
    else if (verb == "item-rect")
        PrintRect(MainWindow() ? ::GetDlgItem(MainWindow(), id) : nullptr);
    else if (verb == "focus")
        std::printf("%d\n", FocusedItem());
    else if (verb == "menu")
        std::printf("%d\n", MenuOpen());
    else if (verb == "clipboard")
        std::printf("%s\n", ClipboardText().c_str());
    else if (verb == "help-url")
        std::printf("%s\n", HELP_URL);
    else if (verb == "browser")
        std::printf("%d\n", NameBrowser(argument));
    else
        std::printf("? %s\n", question.c_str());
}

} // namespace

int main() {
    char line[512];
    while (std::fgets(line, sizeof line, stdin)) {
        std::string question = line;
        question.erase(question.find_last_not_of("\r\n") + 1);
        Answer(question);
        std::fflush(stdout);
    }
    return 0;
}
