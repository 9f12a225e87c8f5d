#ifndef VERINUM_TESTS_UI_SUPPORT_PROGRESSWATCH_H
#define VERINUM_TESTS_UI_SUPPORT_PROGRESSWATCH_H

#include "platform/UniqueHandle.h"

#include <windows.h>

// Ends the test program, failed, when a long run stops making progress: a step that hangs
// then fails within the step's own limit, not the whole run's, which under emulation and load
// is many minutes. Each step is also reported on the output, where the test machine sees the
// run move. The watching thread owns no window and sends nothing.
class ProgressWatch {
public:
    // `stepLimitMs` is what one step may take before the run counts as hung.
    ProgressWatch(const char* what, DWORD stepLimitMs);
    ~ProgressWatch();
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

    // One step done: the next one has its full limit.
    void Progressed();

private:
    static DWORD WINAPI Watch(void* self);

    const char* m_what;
    DWORD m_stepLimitMs;
    using KernelHandle = UniqueHandle<HANDLE, ::CloseHandle>;

    int m_steps = 0;
    volatile LONG m_done = 0;
    KernelHandle m_progress;
    KernelHandle m_thread;
};

#endif
