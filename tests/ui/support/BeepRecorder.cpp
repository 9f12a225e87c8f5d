#include "tests/ui/support/BeepRecorder.h"

namespace {

// The recorder in place; one at a time.
BeepRecorder* g_recorder = nullptr;

// Typed first, so that a recorder of another calling convention does not build.
ULONG_PTR Replacement(decltype(&::MessageBeep) recorder) {
    return reinterpret_cast<ULONG_PTR>(recorder);
}

} // namespace

BeepRecorder::BeepRecorder() : m_patch("user32.dll", "MessageBeep", Replacement(&Record)) {
    g_recorder = this;
}

BeepRecorder::~BeepRecorder() {
    g_recorder = nullptr;
}

BOOL WINAPI BeepRecorder::Record(UINT type) {
    // Called in place of a system function: nothing may leave it.
    try {
        if (g_recorder)
            g_recorder->m_beeps.push_back(type);
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}
