// The first characters of a card number with its separators removed, held in a fixed
// buffer. The checks only ever look at numbers no longer than the longest family number, so
// the scan stops at the character after it: a long paste is read no further than that, and a
// check never touches the heap.
#ifndef VERINUM_CORE_NORMALIZEDNUMBER_H
#define VERINUM_CORE_NORMALIZEDNUMBER_H

#include "core/IssuerRanges.h"

#include <cstddef>
#include <string_view>

class NormalizedNumber {
public:
    // Longest number any check accepts or classifies.
    static constexpr std::size_t kMaxLength = kLongestFamilyNumber;

    explicit NormalizedNumber(std::string_view text);

    // False when the text holds more than kMaxLength characters besides separators.
    bool Fits() const { return !m_tooLong; }

    // The number without separators; only its first kMaxLength characters when it does
    // not fit.
    std::string_view Text() const { return {m_chars, m_length}; }

private:
    char m_chars[kMaxLength + 4]; // spare slots, written by the scan but never read
    std::size_t m_length = 0;
    bool m_tooLong = false;
};

#endif
