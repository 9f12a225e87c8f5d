// The check runs on every Enter in the dialog and on every line of verinum-check: it must
// never touch the heap, whatever it is given.
#include "tests/support/CountingNew.h"

#include "core/CardClassifier.h"
#include "core/CardNumber.h"
#include "core/CardVerdict.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string text;
    int valid;
    CardType type;
    const char* message;
};

// Texts longer than any small-string buffer, so that a copy of them would allocate.
const Case kCases[] = {
    {"", 0, CARD_UNKNOWN, "Invalid Card Number"},
    {"4000-0000-0000-0002", 1, CARD_VISA, "Valid VISA Card"},
    {"4000 0000 0000 0002 and more words", 0, CARD_UNKNOWN, "Invalid Card Number"},
    {std::string(1 << 20, '7'), 0, CARD_UNKNOWN, "Invalid Card Number"},
    {std::string(1 << 20, '-') + "201400000000009", 1, CARD_ENROUTE, "Valid Enroute Card"},
};

TEST(Allocation, CounterSeesStringAllocations) {
    const std::size_t before = AllocationCount();
    const std::string normalized = NormalizeCardNumber(kCases[2].text);
    EXPECT_GT(AllocationCount(), before);
}

TEST(Allocation, CheckingAllocatesNothing) {
    for (const Case& c : kCases) {
        const std::size_t before = AllocationCount();
        const int valid = ValidateCardNumber(c.text);
        const CardType type = GetCardType(c.text);
        const CardVerdict verdict = EvaluateCard(c.text);
        const std::size_t allocations = AllocationCount() - before;

        SCOPED_TRACE("input of " + std::to_string(c.text.size()) + " bytes");
        EXPECT_EQ(allocations, 0u);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(type, c.type);
        EXPECT_STREQ(verdict.message, c.message);
    }
}

} // namespace
