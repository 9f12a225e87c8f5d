// The --tsv number field on both of verinum-check's paths, called directly: the fields of most
// numbers made at once with SSE2, and byte by byte, as on a processor without it.
#include "tools/NumberField.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The field as NumberField writes it, in one part.
std::string ByteByByte(const std::string& number, bool mask) {
    NumberField field(number, mask);
    std::string out(number.size() * NumberField::kMaxBytesPerByte, '\0');
    out.resize(static_cast<std::size_t>(field.Write(number.size(), out.data()) - out.data()));
    return out;
}

TEST(NumberField, IsTheSameOnBothPathsForEveryShortNumber) {
    if (BestVectorPath() == VectorPath::kPlain) {
        GTEST_SKIP() << "this processor has no SSE2";
    }
    // Digits, separators, the bytes beside the digits' range, letters, bytes to escape and
    // bytes above 127, at every length up to a little beyond the short field's.
    const char kBytes[] = "0123456789012345678901234567890123456789 -/:a\t\\\r\x7f\xe9";
    std::mt19937 random(26);
    int madeAtOnce = 0;
    for (int i = 0; i < 50000; ++i) {
        std::string number;
        const std::size_t length = random() % (NumberField::kShortNumber + 4);
        // Mostly digits with a few others, as card numbers stand in a file.
        const std::size_t spread = random() % 4 == 0 ? sizeof kBytes - 1 : 42;
        while (number.size() < length) {
            number += kBytes[random() % spread];
        }
        for (const bool mask : {false, true}) {
            char out[NumberField::kShortNumber];
            if (WriteShortField(number, mask, out)) {
                ++madeAtOnce;
                EXPECT_EQ(std::string(out, number.size()), ByteByByte(number, mask))
                    << '"' << number << "\" mask " << mask;
            } else {
                // Declined only where it must be: too long, or with bytes to escape.
                EXPECT_TRUE(number.size() > NumberField::kShortNumber ||
                            number.find_first_of("\t\\\r") != std::string::npos)
                    << '"' << number << '"';
            }
        }
    }
    EXPECT_GT(madeAtOnce, 50000);
}

} // namespace
