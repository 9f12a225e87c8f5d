/*
 * Checks that NormalizedNumber drops separators, keeps the first sixteen other characters and
 * reports through Fits whether that was all of them.
 */
#include "core/NormalizedNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct Case {
    std::string text;
    bool fits;
    // Filled even when fits is false: a seventeenth character, the g, is left out and the first
    // sixteen stay.
    std::string kept;
};

TEST(NormalizedNumber, KeepsAtMostSixteenCharactersBesidesSeparators) {
    const Case cases[] = {
        {"", true, ""},
        {"- -", true, ""},
        {"4000-0000-0000-0002", true, "4000000000000002"},
        {"a\t\0\xff"s, true, "a\t\0\xff"s},
        {"0123456789abcdef", true, "0123456789abcdef"},
        {"0123456789abcdefg", false, "0123456789abcdef"},
        {"0123-4567-89ab-cdef-", true, "0123456789abcdef"},
        {"0123-4567-89ab-cdef-g" + std::string(100000, 'h'), false, "0123456789abcdef"},
    };
    for (const Case& c : cases) {
        const NormalizedNumber number(c.text);
        // Prints at most 24 characters, as one text is over 100000 long.
        EXPECT_EQ(number.Fits(), c.fits) << '"' << c.text.substr(0, 24) << '"';
        EXPECT_EQ(number.Text(), c.kept) << '"' << c.text.substr(0, 24) << '"';
    }
}

} // namespace
