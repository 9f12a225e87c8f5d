// The UI tests' own support: what a test's code throws inside a callback of the system's
// must come back to the test, never cross the system's frames that called it.
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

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

} // namespace
