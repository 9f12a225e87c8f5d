#include "core/CardNumber.h"

#include "tests/support/IssuerModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

struct NormalizeCase {
    std::string text;
    std::string expected;
};

TEST(NormalizeCardNumber, RemovesHyphensAndBlanksOnly) {
    const NormalizeCase cases[] = {
        {"4000-0000-0000-0002", "4000000000000002"},
        {" 4000 0000 0000 0002 ", "4000000000000002"},
        {"- 1-2 -3 ", "123"},
        {"-- --", ""},
        {"", ""},
        {"a\tb\r\nc_d+e", "a\tb\r\nc_d+e"},
        {"1\0-2\xff"s, "1"s + '\0' + "2\xff"},
    };
    for (const NormalizeCase& c : cases) {
        EXPECT_EQ(NormalizeCardNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

struct ValidateCase {
    std::string text;
    int expected;
};

TEST(ValidateCardNumber, AppliesScreenLengthAndChecksum) {
    const ValidateCase cases[] = {
        {"4000000000000002", 1},
        {"4000-0000-0000-0002", 1},
        {"4000 0000 0000 0002 ", 1},
        {"4000000000000003", 0}, // checksum
        {"40000a0000000002", 1}, // a letter after the first character counts as 0
        {"a000000000000002", 0}, // a letter first is rejected, whatever the checksum
        {"A000000000000002", 0},
        {"-a000000000000002", 0}, // screened after the separators are gone
        {" 4000000000000002", 1},
        {"_000000000000000", 1}, // outside the rejected set: counts as 0
        {"+000000000000000", 1},
        {"\t000000000000000", 1},       // a tab is no separator: it counts toward the length
        {"\t0000000000", 0},            // ... so this is 11 characters long
        {"0000000000000", 1},           // thirteen zeros: the checksum alone accepts them
        {"000000000000", 1},            // twelve: the shortest numbers, Maestro's
        {"00000000000", 0},             // eleven
        {"00000000000000000", 1},       // seventeen
        {"0000 0000 0000 0000 000", 1}, // nineteen, the longest
        {"0000 0000 0000 0000 0000", 0},
        {"4000000000000000006", 1},
        {"4000000000000000007", 0},
        {"4000000000006", 1}, // length and prefix are not matched against each other
        {"400000000000006", 1},
        {"", 0},
        {"----    ----", 0},
    };
    for (const ValidateCase& c : cases) {
        EXPECT_EQ(ValidateCardNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

// The letters and the 26 symbols that cannot begin a number, spelled out independently of
// the product's list.
bool ExpectedRejected(unsigned char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (c != 0 && std::strchr("!@#$%^&*()~`|?/><.,:{};'[]", c) != nullptr);
}

TEST(ValidateCardNumber, ScreensExactlyTheRejectedFirstCharacters) {
    // Fifteen zeros after any non-digit first character make a number with a sound
    // checksum, so only the screen decides.
    int rejected = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const unsigned char c = static_cast<unsigned char>(byte);
        if (c >= '0' && c <= '9') {
            continue;
        }
        const std::string text = std::string(1, static_cast<char>(c)) + std::string(15, '0');
        EXPECT_EQ(ValidateCardNumber(text), ExpectedRejected(c) ? 0 : 1) << "byte " << byte;
        rejected += ExpectedRejected(c) ? 1 : 0;
    }
    EXPECT_EQ(rejected, 78);
}

// The mod-10 test as it is usually written, on the number with separators removed and any
// non-digit read as 0.
int TextbookValidate(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c != '-' && c != ' ') {
            digits += c;
        }
    }
    if (digits.size() < 12 || digits.size() > 19) {
        return 0;
    }
    return TextbookModTen(digits) ? 1 : 0;
}

TEST(ValidateCardNumber, AgreesWithTextbookModTenOnRandomNumbers) {
    // Mostly digits, some separators and some characters that count as 0; the first
    // character is always a digit, so the screen never decides.
    const std::string alphabet = "0123456789012345678901234567890123456789- \tx+_\xe9";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> length(10, 22);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> digit(0, 9);
    int accepted = 0;
    for (int round = 0; round < 200000; ++round) {
        std::string text(1, static_cast<char>('0' + digit(random)));
        for (std::size_t i = length(random); i > 1; --i) {
            text += alphabet[pick(random)];
        }
        const int expected = TextbookValidate(text);
        ASSERT_EQ(ValidateCardNumber(text), expected) << '"' << text << '"';
        accepted += expected;
    }
    // Both outcomes must have been exercised.
    EXPECT_GT(accepted, 1000);
    EXPECT_LT(accepted, 100000);
}

} // namespace
