// Letters and the symbols that cannot begin a card number. Only the first character of a
// number is screened; anywhere else these characters merely count as zero.
#ifndef VERINUM_CORE_REJECTEDLEADINGCHARACTERS_H
#define VERINUM_CORE_REJECTEDLEADINGCHARACTERS_H

#include <array>

// One entry per byte value, so the screen costs one load rather than a search; the load is
// inline, as a call would cost more.
extern const std::array<bool, 256> kRejectedLeadingCharacters;

inline bool IsRejectedLeadingCharacter(char c) {
    return kRejectedLeadingCharacters[static_cast<unsigned char>(c)];
}

#endif
