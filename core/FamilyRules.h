// The family rules of the classifier as patterns on a number's first four characters, for
// the checks that learn a number's length and head in one pass over its text and then name
// its family without a branch on the text.
#ifndef VERINUM_CORE_FAMILYRULES_H
#define VERINUM_CORE_FAMILYRULES_H

#include "core/CardType.h"

#include <cstddef>
#include <cstdint>

// No family has shorter or longer numbers (characters besides separators).
constexpr std::size_t kShortestFamilyNumber = 13;
constexpr std::size_t kLongestFamilyNumber = 16;
constexpr std::size_t kFamilyLengthCount = kLongestFamilyNumber - kShortestFamilyNumber + 1;

// The first four characters of a number as one value, the first in the lowest byte.
inline std::uint32_t HeadOf(const char* fourCharacters) {
    const auto byte = [fourCharacters](int i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(fourCharacters[i]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// The rules laid out column by column, with the type of each for each length (0 where it
// does not apply, and a last row of zeros for every other length), so that the compiler can
// test them side by side without a branch. Here rather than behind a call, which would cost
// as much as the test itself.
struct FamilyRuleColumns {
    static constexpr std::size_t kRuleCount = 16;
    std::uint32_t mask[kRuleCount];
    std::uint32_t value[kRuleCount];
    std::uint32_t typeAtLength[kFamilyLengthCount + 1][kRuleCount];
};
extern const FamilyRuleColumns kFamilyRuleColumns;

// What GetCardType gives for a number of `length` characters besides separators whose
// first four characters are `head`. Only numbers of kShortestFamilyNumber characters or more
// have a family, so the head of a shorter number is never looked at.
inline CardType FamilyOf(std::size_t length, std::uint32_t head) {
    const FamilyRuleColumns& columns = kFamilyRuleColumns;
    const std::size_t offset = length - kShortestFamilyNumber;
    const std::size_t row = offset < kFamilyLengthCount ? offset : kFamilyLengthCount;
    std::uint32_t type = 0;
    for (std::size_t i = 0; i < FamilyRuleColumns::kRuleCount; ++i) {
        const std::uint32_t holds = (head & columns.mask[i]) == columns.value[i] ? ~0u : 0u;
        type |= holds & columns.typeAtLength[row][i];
    }
    return static_cast<CardType>(type);
}

#endif
