// The batch check against the definitions it must agree with, on blocks of random lines with
// every family's leading digits, separators anywhere and characters that count as 0.
#include "core/CardBatch.h"

#include "core/CardCheck.h"
#include "core/CardClassifier.h"
#include "core/CardNumber.h"
#include "core/Luhn.h"
#include "core/VectorPath.h"

#include "tests/support/OnVectorPath.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The check composed from the two tests, as the dialog has always made it.
CardCheck Composed(std::string_view text) {
    const CardType type = GetCardType(text);
    const bool accepted =
        type == CARD_ENROUTE || (type != CARD_UNKNOWN && ValidateCardNumber(text) == 1);
    return {type, accepted};
}

class Lines {
public:
    explicit Lines(unsigned seed) : m_random(seed) {}

    // A number of a family or of none, grouped or not, sometimes marred; with a check digit
    // that is right about half the time, so that both outcomes are common.
    std::string Next() {
        static const char* const prefixes[] = {
            "34",       "37",       "300",    "305",    "306",    "3095",   "36",   "38",
            "6011",     "644",      "65",     "2014",   "2149",   "3",      "3528", "3589",
            "2131",     "1800",     "51",     "55",     "2221",   "2720",   "56",   "4",
            "401178",   "4011",     "5067",   "506099", "506198", "504175", "5041", "637374",
            "63737423", "63743358", "606282", "493698", "67",     "2200",   "9792", "62",
            "8171",     "650031",   ""};
        std::string number = prefixes[Below(std::size(prefixes))];
        const std::size_t length = 11 + Below(10);
        while (number.size() + 1 < length) {
            number += static_cast<char>('0' + Below(10));
        }
        number += Below(2) == 0 ? CheckDigit(number) : static_cast<char>('0' + Below(10));
        std::string text;
        for (char c : number) {
            text += c;
            if (Below(6) == 0) {
                text += Below(2) == 0 ? "-" : " ";
            }
        }
        if (Below(8) == 0) {
            text.insert(Below(text.size() + 1), 1, "a+\t_\xe9/\0"[Below(7)]);
        }
        if (Below(20) == 0) {
            text.insert(0, std::string(Below(300), Below(2) == 0 ? '-' : ' '));
        }
        return text;
    }

    std::size_t Below(std::size_t bound) { return m_random() % bound; }

private:
    // The digit that completes the mod-10 sum of the digits before it: the one that passes.
    static char CheckDigit(const std::string& digits) {
        for (char digit = '0'; digit < '9'; ++digit) {
            if (PassesLuhn(digits + digit)) {
                return digit;
            }
        }
        return '9';
    }

    std::mt19937 m_random;
};

// The number of numbers accepted.
int ExpectAgreement(const CardBatch& batch, const std::string& block,
                    const std::vector<std::string_view>& numbers) {
    std::vector<CardCheck> batched(numbers.size());
    batch.Check(block, numbers.data(), numbers.size(), batched.data());
    int accepted = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string_view number = numbers[i];
        const CardCheck expected = Composed(number);
        const CardCheck single = CheckCard(number);
        EXPECT_EQ(single.type, expected.type) << '"' << number << '"';
        EXPECT_EQ(single.accepted, expected.accepted) << '"' << number << '"';
        EXPECT_EQ(batched[i].type, expected.type) << '"' << number << '"';
        EXPECT_EQ(batched[i].accepted, expected.accepted) << '"' << number << '"';
        accepted += expected.accepted ? 1 : 0;
    }
    return accepted;
}

// Each path that the batch can take, called directly: each vector path where this processor
// has it, and the plain one that a processor without SSE2 takes.
class CardBatchOnPath : public OnVectorPath {};

TEST_P(CardBatchOnPath, AgreesWithTheComposedCheckOnEveryLineOfABlock) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        Lines lines(seed);
        std::string block;
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        while (block.size() < (1 << 18)) {
            const std::string line = lines.Next();
            spans.emplace_back(block.size(), line.size());
            block += line + (lines.Below(4) == 0 ? "\r\n" : "\n");
        }
        std::vector<std::string_view> numbers;
        for (const auto& [offset, size] : spans) {
            numbers.push_back(std::string_view(block).substr(offset, size));
        }
        // Both outcomes must have been exercised.
        const CardBatch batch(GetParam());
        const int accepted = ExpectAgreement(batch, block, numbers);
        EXPECT_GT(accepted, static_cast<int>(numbers.size() / 20));
        EXPECT_LT(accepted, static_cast<int>(numbers.size() * 4 / 5));
    }
}

TEST_P(CardBatchOnPath, ChecksStretchesThatEndTheBlock) {
    // A number that ends the block must not be read past it, nor one near the block's start
    // before it: the vector path reads the 32 bytes up to a number's end.
    Lines lines(7);
    const CardBatch batch(GetParam());
    for (int round = 0; round < 2000; ++round) {
        const std::string number = lines.Next();
        const std::string block = std::string(lines.Below(40), '7') + "\n" + number;
        ExpectAgreement(batch, block,
                        {std::string_view(block).substr(block.size() - number.size())});
        ExpectAgreement(batch, number, {number});
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CardBatchOnPath, kEveryVectorPath, PathName);

} // namespace
