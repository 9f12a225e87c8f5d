#include "core/FamilyRules.h"

namespace {

// How much of the last character of a prefix must match: all of it, or all but the low
// bits, which lets one pattern stand for a run of digits.
constexpr std::uint32_t kExact = 0xff;
constexpr std::uint32_t kTwoDigits = 0xfe;  // "2" and "3", "4" and "5"
constexpr std::uint32_t kFourDigits = 0xfc; // "0" to "3"

constexpr unsigned Lengths(std::size_t a, std::size_t b = 0) {
    return 1u << (a - kShortestFamilyNumber) | (b == 0 ? 0u : 1u << (b - kShortestFamilyNumber));
}

struct Rule {
    unsigned lengths; // bit k for length kShortestFamilyNumber + k
    std::uint32_t mask;
    std::uint32_t value;
    CardType type;
};

constexpr Rule MakeRule(unsigned lengths, const char* prefix, std::uint32_t lastMask,
                        CardType type) {
    Rule rule{lengths, 0, 0, type};
    for (int i = 0; prefix[i] != '\0'; ++i) {
        const std::uint32_t mask = prefix[i + 1] == '\0' ? lastMask : kExact;
        rule.mask |= mask << (8 * i);
        rule.value |= (static_cast<std::uint32_t>(static_cast<unsigned char>(prefix[i])) & mask)
                      << (8 * i);
    }
    return rule;
}

// The classifier's rules, alternative by alternative. Its two numeric tests read the leading
// characters as atoi does, but a value of 300 to 305 from three characters, or 51 to 55 from
// two, needs that many digits (white space or a sign would leave fewer), so both are prefix
// tests here as well.
constexpr Rule kRules[] = {
    MakeRule(Lengths(15), "34", kExact, CARD_AMEX),
    MakeRule(Lengths(15), "37", kExact, CARD_AMEX),
    MakeRule(Lengths(14), "300", kFourDigits, CARD_DINERS), // 300 to 303
    MakeRule(Lengths(14), "304", kTwoDigits, CARD_DINERS),  // 304 and 305
    MakeRule(Lengths(14), "36", kExact, CARD_DINERS),
    MakeRule(Lengths(14), "38", kExact, CARD_DINERS),
    MakeRule(Lengths(16), "6011", kExact, CARD_DISCOVER),
    MakeRule(Lengths(15), "2014", kExact, CARD_ENROUTE),
    MakeRule(Lengths(15), "2149", kExact, CARD_ENROUTE),
    MakeRule(Lengths(16), "3", kExact, CARD_JCB),
    MakeRule(Lengths(15), "2131", kExact, CARD_JCB),
    MakeRule(Lengths(15), "1800", kExact, CARD_JCB),
    MakeRule(Lengths(16), "51", kExact, CARD_MASTERCARD),
    MakeRule(Lengths(16), "52", kTwoDigits, CARD_MASTERCARD), // 52 and 53
    MakeRule(Lengths(16), "54", kTwoDigits, CARD_MASTERCARD), // 54 and 55
    MakeRule(Lengths(13, 16), "4", kExact, CARD_VISA),
};

// FamilyOf joins the types of all rules that hold, which is the type of the one that holds.
constexpr bool NoTwoRulesHoldTogether() {
    for (const Rule& a : kRules) {
        for (const Rule& b : kRules) {
            const bool sameLength = (a.lengths & b.lengths) != 0;
            const bool sameHead = ((a.value ^ b.value) & a.mask & b.mask) == 0;
            if (&a != &b && sameLength && sameHead) {
                return false;
            }
        }
    }
    return true;
}
static_assert(NoTwoRulesHoldTogether(), "the family rules exclude one another");

static_assert(sizeof kRules / sizeof kRules[0] == FamilyRuleColumns::kRuleCount,
              "every rule has its column");

constexpr FamilyRuleColumns MakeRuleColumns() {
    FamilyRuleColumns columns{};
    for (std::size_t i = 0; i < FamilyRuleColumns::kRuleCount; ++i) {
        columns.mask[i] = kRules[i].mask;
        columns.value[i] = kRules[i].value;
        for (std::size_t row = 0; row < kFamilyLengthCount; ++row) {
            columns.typeAtLength[row][i] = (kRules[i].lengths >> row & 1) != 0 ? kRules[i].type : 0;
        }
    }
    return columns;
}

} // namespace

alignas(16) const FamilyRuleColumns kFamilyRuleColumns = MakeRuleColumns();
