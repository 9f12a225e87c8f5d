// GoogleTest's hook for platform adjustments, found ahead of its own empty one.
// MinGW's win32 thread model has no std::mutex or std::condition_variable before GCC 13,
// and GoogleTest builds its Notification from them on Windows. This Notification waits on
// a Win32 event instead, so GoogleTest builds with the toolchains the product uses.
#ifndef VERINUM_TESTS_GTEST_CUSTOM_PORT_H
#define VERINUM_TESTS_GTEST_CUSTOM_PORT_H

#ifdef __MINGW32__
#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
public:
    Notification() : m_event(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { ::CloseHandle(m_event); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { ::SetEvent(m_event); }
    void WaitForNotification() { ::WaitForSingleObject(m_event, INFINITE); }

private:
    HANDLE m_event;
};

} // namespace internal
} // namespace testing
#endif

#endif
