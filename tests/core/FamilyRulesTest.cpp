#include "core/FamilyRules.h"

#include "core/CardClassifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FamilyOf, AgreesWithTheClassifierOnEveryHeadOfSignificantCharacters) {
    // Every digit, and the characters that the classifier's numeric tests read in their own
    // way (sign, white space) or that could pass for a digit by their low bits.
    const std::string alphabet = std::string("0123456789+-\t a/:") + '\0' + "\xb3";
    int families = 0;
    for (std::size_t length = 11; length <= 18; ++length) {
        for (char a : alphabet) {
            for (char b : alphabet) {
                for (char c : alphabet) {
                    for (char d : alphabet) {
                        const std::string head{a, b, c, d};
                        // The classifier removes separators; FamilyOf is given the head of a
                        // number that has none, so those heads stand for themselves here.
                        if (head.find_first_of("- ") != std::string::npos) {
                            continue;
                        }
                        const std::string number = head + std::string(length - 4, '0');
                        const CardType expected = GetCardType(number);
                        ASSERT_EQ(FamilyOf(length, HeadOf(head.data())), expected)
                            << '"' << number << '"';
                        families += expected != CARD_UNKNOWN ? 1 : 0;
                    }
                }
            }
        }
    }
    EXPECT_GT(families, 1000);
}

} // namespace
