// Another program with a window on the desktop, for tests of what the user sees when
// Verinum is not alone on the screen: Wine's notepad, started as a process of its own.
#ifndef VERINUM_TESTS_UI_SUPPORT_OTHERPROGRAM_H
#define VERINUM_TESTS_UI_SUPPORT_OTHERPROGRAM_H

#include <windows.h>

class OtherProgram {
public:
    // Starts it with its main window in the given place of the screen, and waits until the
    // window is on screen, in the foreground.
    explicit OtherProgram(const RECT& place);
    // Closes it, and ends its process if it does not go.
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Its visible top-level window, or null when it did not start.
    HWND Window() const { return m_window; }

private:
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

#endif
