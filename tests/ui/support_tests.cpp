// The UI tests' own support: what a test's code throws inside a callback of the system's
// must come back to the test, never cross the system's frames that called it; a watch from
// another thread must never wait for the test's thread.
#include "tests/ui/support/TimeScale.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(TimerSteps, AStepThatThrowsFailsTheTestAndTheStepsAfterItStillRun) {
    bool laterStepRan = false;
    EXPECT_NONFATAL_FAILURE(
        {
            TimerSteps steps(
                {[] { throw std::runtime_error("no such window"); }, [&] { laterStepRan = true; }});
            PumpUntil([&] { return steps.Done(); });
        },
        "timer step 1 threw: no such window");
    EXPECT_TRUE(laterStepRan);
}

// The windows a closer watches belong to the test's thread, which may be busy, or waiting
// for the closer itself when the test ends. This thread therefore answers no message here,
// as in those moments: a watcher that asks the window anything waits for it for ever, and
// ending the closer then waits for the watcher.
TEST(WindowCloser, RecordsAndEndsItsWatchWhileTheWindowsThreadAnswersNothing) {
    HWND box = ::CreateWindowExA(0, "STATIC", "Busy owner", WS_POPUP | WS_VISIBLE, 10, 10, 200, 80,
                                 nullptr, nullptr, nullptr, nullptr);
    ::CreateWindowExA(0, "STATIC", "What it says", WS_CHILD | WS_VISIBLE, 5, 5, 150, 20, box,
                      nullptr, nullptr, nullptr);
    {
        WindowCloser closer("Busy owner");
        const ULONGLONG deadline = ::GetTickCount64() + ScaledTimeout(5000);
        while (closer.Seen().empty() && ::GetTickCount64() < deadline)
            ::Sleep(10);
        EXPECT_EQ(closer.Seen(), std::vector<std::string>{"What it says"});
    }
    ::DestroyWindow(box);
}

} // namespace
