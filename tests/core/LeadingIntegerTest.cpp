/*
 * Checks that LeadingInteger skips white space, takes one sign and reads digits until another
 * character, giving 0 when no digit is reached.
 */
#include "core/LeadingInteger.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string prefix;
    int expected;
};

TEST(LeadingInteger, ReadsLikeAtoi) {
    // "3a0" gives 3, while "+-5" gives 0.
    const Case cases[] = {
        {"305", 305},        {"55", 55}, {"+30", 30}, {"-30", -30},
        {" \t\n\v\f\r5", 5}, {"3a0", 3}, {"a30", 0},  {"+", 0},
        {"--5", 0},          {"+-5", 0}, {"", 0},     {std::string{'\xe9', '5'}, 0},
        {"5 1", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingInteger(c.prefix), c.expected) << '"' << c.prefix << '"';
    }
}

} // namespace
