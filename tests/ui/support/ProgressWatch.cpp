/*
 * A second thread waits on an event that Progressed() sets; each signal starts a new wait with the
 * full limit, and a wait that runs out ends the process with exit code 3.
 */
#include "tests/ui/support/ProgressWatch.h"

#include <cstdio>

ProgressWatch::ProgressWatch(const char* what, DWORD stepLimitMs)
    : m_what(what), m_stepLimitMs(stepLimitMs),
      m_progress(::CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      m_thread(::CreateThread(nullptr, 0, &ProgressWatch::Watch, this, 0, nullptr)) {}

ProgressWatch::~ProgressWatch() {
    ::InterlockedExchange(&m_done, 1);
    ::SetEvent(m_progress.get());
    // The thread ends as soon as it sees the event; the limit is only against the unforeseen.
    ::WaitForSingleObject(m_thread.get(), 10000);
}

void ProgressWatch::Progressed() {
    ::SetEvent(m_progress.get());
    std::printf("%s: step %d done\n", m_what, ++m_steps);
    std::fflush(stdout);
}

DWORD WINAPI ProgressWatch::Watch(void* self) {
    auto* watch = static_cast<ProgressWatch*>(self);
    while (::WaitForSingleObject(watch->m_progress.get(), watch->m_stepLimitMs) == WAIT_OBJECT_0) {
        // The destructor sets m_done before the event, so the wake-up it causes finds the flag set
        // here.
        if (::InterlockedCompareExchange(&watch->m_done, 0, 0) != 0)
            return 0;
    }
    std::fprintf(stderr, "%s: no progress within %lu ms; the run hangs and is ended\n",
                 watch->m_what, static_cast<unsigned long>(watch->m_stepLimitMs));
    // Flushed by hand, since TerminateProcess skips the C runtime's own flushing.
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return 1;
}
