// The product's classifier, its check and its batch check held against the plain model of
// the issuer table: on the published test numbers, on every edge of every range at every
// length edge, and on many generated numbers.
#include "tests/support/IssuerModel.h"

#include "core/CardBatch.h"
#include "core/CardCheck.h"
#include "core/CardClassifier.h"
#include "core/CardVerdict.h"
#include "core/IssuerTable.h"
#include "core/Luhn.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The digit that completes the mod-10 sum of the digits before it.
char CheckDigit(const std::string& digits) {
    // The last digit is not doubled and adds its own value, so exactly one of the ten digits
    // completes the sum. If 0 to 8 all fail, it must be 9 and needs no test. After 400000000000000
    // the doubled 4 gives 8, so the answer is 2.
    for (char digit = '0'; digit < '9'; ++digit) {
        if (PassesLuhn(digits + digit)) {
            return digit;
        }
    }
    return '9';
}

// `head`, then `fill` up to `length` digits, the last a sound check digit.
std::string NumberOf(const std::string& head, std::size_t length, char fill) {
    // A head longer than the wanted length is cut to it. For head 34, length 15 and fill 0, the
    // loop stops at fourteen digits and the check digit 9 makes 340000000000009.
    std::string number = head.substr(0, length);
    while (number.size() + 1 < length) {
        number += fill;
    }
    // A head that already fills the length gets no check digit, so its checksum may fail.
    return number.size() < length ? number + CheckDigit(number) : number;
}

std::string GroupedByFour(const std::string& number, char separator) {
    std::string grouped;
    for (std::size_t i = 0; i < number.size(); ++i) {
        // The separator goes before the fifth, ninth and each further fourth digit, never at
        // either end: 340000000000009 becomes 3400 0000 0000 009.
        grouped += (i > 0 && i % 4 == 0 ? std::string(1, separator) : "") + number[i];
    }
    return grouped;
}

// Every number on its own and as a line of one block, on both of the batch's paths.
void ExpectAsTheModel(const std::vector<std::string>& numbers) {
    std::string block;
    // Offsets are kept instead of views because the block may move in memory while it grows.
    std::vector<std::size_t> offsets;
    std::vector<CardCheck> expected;
    for (const std::string& number : numbers) {
        offsets.push_back(block.size());
        block += number + "\n";
        // The model is asked once for each number, and the single functions and the batch paths
        // below are all held to that one answer.
        expected.push_back({ModelFamilyOf(number), ModelAccepts(number)});
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string& number = numbers[i];
        const auto [type, accepted] = expected[i];
        ASSERT_EQ(GetCardType(number), type) << '"' << number << '"';
        const CardCheck single = CheckCard(number);
        ASSERT_EQ(single.type, type) << '"' << number << '"';
        ASSERT_EQ(single.accepted, accepted) << '"' << number << '"';
        // The issuer's row is looked up only for an accepted number, as a rejected one may have no
        // family and so no row.
        ASSERT_STREQ(EvaluateCard(number).message,
                     accepted ? FindIssuer(type)->validMessage : kInvalidCardMessage)
            << '"' << number << '"';
    }
    for (VectorPath path : {VectorPath::kPlain, VectorPath::kSse2, VectorPath::kAvx2}) {
        // This relies on the paths being ordered by what they demand of the processor: where the
        // best is kSse2, kAvx2 is skipped and the other two run.
        if (BestVectorPath() < path) {
            continue; // not on this processor
        }
        std::vector<std::string_view> inBlock;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // Each view points into the finished block, and its size leaves out the line feed that
            // follows the number.
            inBlock.push_back(std::string_view(block).substr(offsets[i], numbers[i].size()));
        }
        // Check writes one result for each number into this array, so it must already have that
        // many elements.
        std::vector<CardCheck> batched(numbers.size());
        CardBatch(path).Check(block, inBlock.data(), inBlock.size(), batched.data());
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            ASSERT_EQ(batched[i].type, expected[i].type)
                << '"' << inBlock[i] << "\" on " << NameOf(path);
            ASSERT_EQ(batched[i].accepted, expected[i].accepted)
                << '"' << inBlock[i] << "\" on " << NameOf(path);
        }
    }
}

TEST(IssuerModel, NamesThePublishedTestNumbers) {
    const struct {
        const char* number;
        CardType type;
    } published[] = {
        {"4242424242424242", CARD_VISA},       {"4222222222222", CARD_VISA},
        {"4532261615476013542", CARD_VISA},    {"5555555555554444", CARD_MASTERCARD},
        {"2223003122003222", CARD_MASTERCARD}, {"2222400070000005", CARD_MASTERCARD},
        {"378282246310005", CARD_AMEX},        {"6011111111111117", CARD_DISCOVER},
        {"6445644564456445", CARD_DISCOVER},   {"6555900000604105", CARD_DISCOVER},
        {"36227206271667", CARD_DINERS},       {"3056930009020004", CARD_DINERS},
        {"3566002020360505", CARD_JCB},        {"3537286818376838569", CARD_JCB},
        {"6200000000000005", CARD_UNIONPAY},   {"6205500000000000004", CARD_UNIONPAY},
        {"62123456789002", CARD_UNIONPAY},     {"8171999927660000", CARD_UNIONPAY},
        {"6759649826438453", CARD_MAESTRO},    {"6759000000005", CARD_MAESTRO},
        {"2200111234567898", CARD_MIR},        {"5067071446391278", CARD_ELO},
        {"6062820524845321", CARD_HIPERCARD},  {"6370950000000005", CARD_HIPER},
        {"5060995764815772", CARD_VERVE},      {"9792100000000001", CARD_TROY},
    };
    std::vector<std::string> numbers;
    // The families are written out in the table, so a mistake shared by the model and the product
    // still shows here; the closing call only compares the two with each other.
    for (const auto& card : published) {
        const CardVerdict verdict = EvaluateCard(card.number);
        EXPECT_EQ(verdict.cardType, card.type) << card.number;
        // Expecting the valid message means that each listed number must pass its checksum as well
        // as belong to its family.
        EXPECT_STREQ(verdict.message, FindIssuer(card.type)->validMessage) << card.number;
        numbers.push_back(card.number);
    }
    ExpectAsTheModel(numbers);
}

TEST(IssuerModel, AgreesOnEveryRangeEdgeAtEveryLengthEdge) {
    std::vector<std::string> numbers;
    for (const ModelFamily& family : ModelFamilies()) {
        for (const ModelRange& range : family.ranges) {
            const std::size_t digits = range.first.size();
            const unsigned long long first = std::stoull(range.first);
            const unsigned long long last = std::stoull(range.last);
            // A range from 51 to 55 would give 50, 51, 55 and 56: both ends and their nearest
            // neighbours outside. The neighbours may belong to another family, which the model
            // decides.
            for (unsigned long long value : {first - 1, first, last, last + 1}) {
                const std::string head = std::to_string(value);
                if (head.size() != digits) {
                    continue; // one below 4 or above 9: no value of these digits
                }
                // Accepted numbers have 12 to 19 digits, so 11 and 20 are the first lengths
                // outside on either side.
                for (std::size_t length = 11; length <= 20; ++length) {
                    // The two fills put the digits after the head at their lowest and highest,
                    // which matters where another family's longer range begins with the same head.
                    for (char fill : {'0', '9'}) {
                        numbers.push_back(NumberOf(head, length, fill));
                    }
                }
            }
        }
    }
    // The count is taken before the loop, since the vector grows with each pass and a bound of
    // numbers.size() would never be reached.
    const std::size_t plain = numbers.size();
    for (std::size_t i = 0; i < plain; ++i) {
        // The two fills alternate above, so numbers filled with 0 have even indexes and get
        // blanks, and those filled with 9 get hyphens.
        numbers.push_back(GroupedByFour(numbers[i], i % 2 == 0 ? ' ' : '-'));
    }
    ExpectAsTheModel(numbers);
}

TEST(IssuerModel, AgreesOnGeneratedNumbers) {
    // The fixed seed yields the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(20270102);
    const auto below = [&random](std::size_t bound) { return random() % bound; };
    const std::vector<ModelFamily>& families = ModelFamilies();
    std::vector<std::string> numbers;
    for (int round = 0; round < 100000; ++round) {
        // A value inside some range, or a head of random digits.
        const ModelFamily& family = families[below(families.size())];
        const ModelRange& range = family.ranges[below(family.ranges.size())];
        const unsigned long long first = std::stoull(range.first);
        const unsigned long long last = std::stoull(range.last);
        // One number in five starts from a single digit from 1 to 9. For the rest, the + 1 lets
        // the last value of the range be drawn too: 51 to 55 gives an offset of 0 to 4.
        std::string number = below(5) == 0 ? std::to_string(1 + below(9))
                                           : std::to_string(first + below(last - first + 1));
        const std::size_t length = 11 + below(10);
        while (number.size() < length) {
            number += static_cast<char>('0' + below(10));
        }
        number = number.substr(0, length);
        if (below(2) == 0) {
            // Half the numbers get a sound check digit; the others keep their last digit, which is
            // right only by chance.
            number.back() = CheckDigit(number.substr(0, length - 1));
        }
        if (below(10) == 0) {
            // This comes after the check digit is set, so the replaced digit may spoil a sound
            // checksum, and a letter or slash in first place is rejected outright.
            number[below(number.size())] = "a+\t_\xe9/"[below(6)];
        }
        numbers.push_back(below(4) == 0 ? GroupedByFour(number, below(2) == 0 ? ' ' : '-')
                                        : number);
    }
    ExpectAsTheModel(numbers);
}

} // namespace
