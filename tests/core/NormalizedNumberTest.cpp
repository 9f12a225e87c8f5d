/*
 * Checks that a number's text loses its blanks and dashes, keeps its other bytes unchanged, and is
 * cut after nineteen of them.
 */
#include "core/NormalizedNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct Case {
    std::string text;
    bool fits;
    std::string kept;
};

TEST(NormalizedNumber, KeepsAtMostNineteenCharactersBesidesSeparators) {
    // The s suffix keeps the bytes after \0; a dash after the nineteenth character still fits, a
    // twentieth character does not.
    const Case cases[] = {
        {"", true, ""},
        {"- -", true, ""},
        {"4000-0000-0000-0002", true, "4000000000000002"},
        {"a\t\0\xff"s, true, "a\t\0\xff"s},
        {"0123456789abcdefghi", true, "0123456789abcdefghi"},
        {"0123456789abcdefghij", false, "0123456789abcdefghi"},
        {"0123-4567-89ab-cdef-ghi-", true, "0123456789abcdefghi"},
        {"0123-4567-89ab-cdef-ghi-j" + std::string(100000, 'k'), false, "0123456789abcdefghi"},
    };
    for (const Case& c : cases) {
        const NormalizedNumber number(c.text);
        // Cut to 24 characters, as one text runs past 100000.
        EXPECT_EQ(number.Fits(), c.fits) << '"' << c.text.substr(0, 24) << '"';
        EXPECT_EQ(number.Text(), c.kept) << '"' << c.text.substr(0, 24) << '"';
    }
}

} // namespace
