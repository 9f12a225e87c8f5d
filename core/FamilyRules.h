// The family rules of the classifier as patterns on a number's first four characters, for
// the checks that learn a number's length and head in one pass over its text and then name
// its family without a branch on the text.
#ifndef VERINUM_CORE_FAMILYRULES_H
#define VERINUM_CORE_FAMILYRULES_H

#include "core/CardType.h"

#include <cstddef>
#include <cstdint>

// The first four characters of a number as one value, the first in the lowest byte.
inline std::uint32_t HeadOf(const char* fourCharacters) {
    const auto byte = [fourCharacters](int i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(fourCharacters[i]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// What GetCardType gives for a number of `length` characters besides separators whose
// first four characters are `head`. Only lengths 13 to 16 have a family, so the head of a
// shorter number is never looked at.
CardType FamilyOf(std::size_t length, std::uint32_t head);

#endif
