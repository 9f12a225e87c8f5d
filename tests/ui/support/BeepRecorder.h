// Records the beeps this program asks the system for, instead of sounding them, for the life
// of the object: the program's own import of USER32's MessageBeep is pointed at the recorder.
#ifndef VERINUM_TESTS_UI_SUPPORT_BEEPRECORDER_H
#define VERINUM_TESTS_UI_SUPPORT_BEEPRECORDER_H

#include "tests/ui/support/ImportPatch.h"

#include <windows.h>

#include <vector>

class BeepRecorder {
public:
    BeepRecorder();
    ~BeepRecorder();
    BeepRecorder(const BeepRecorder&) = delete;
    BeepRecorder& operator=(const BeepRecorder&) = delete;

    // The sound type of each beep so far (MB_OK, MB_ICONHAND, ...), in order; a program
    // that imports no MessageBeep never beeps. Only the test's own thread beeps: its
    // windows are the ones that do.
    const std::vector<UINT>& Beeps() const { return m_beeps; }

private:
    static BOOL WINAPI Record(UINT type);

    std::vector<UINT> m_beeps;
    ImportPatch m_patch;
};

#endif
