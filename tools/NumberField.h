// The number as verinum-check --tsv writes it in the first field of a row. A tab, CR, LF or
// backslash in it is written as \t, \r, \n or \\, so that every row has exactly three fields
// on one line whatever the number holds; every other byte is written as it is. With --mask
// a number of 14 digits or more shows its first six and last four digits, a shorter one its
// last four, and every other digit becomes '*', as card data may stand in a log;
// separators and other characters stay where they stood.
#ifndef VERINUM_TOOLS_NUMBERFIELD_H
#define VERINUM_TOOLS_NUMBERFIELD_H

#include "core/VectorPath.h"

#include <cstddef>
#include <string_view>

class NumberField {
public:
    // The most bytes of the field that one byte of the number becomes.
    static constexpr std::size_t kMaxBytesPerByte = 2;

    // The most bytes of a number that WriteShortField takes, and the room it needs.
    static constexpr std::size_t kShortNumber = 32;

    NumberField(std::string_view number, bool mask);

    // True when the field is the number's own bytes, which can then be copied as they are.
    bool Verbatim() const { return !m_escapes && m_hiddenBegin == m_hiddenEnd; }

    // Writes the field for the next `count` bytes of the number (at most Rest()'s) at `out`,
    // which has room for kMaxBytesPerByte times as many; returns the end of what it wrote.
    char* Write(std::size_t count, char* out);

    // The bytes of the number whose field is not yet written.
    std::string_view Rest() const { return m_number.substr(m_written); }

private:
    std::string_view m_number;
    std::size_t m_written = 0;
    // The digits among the bytes at offsets [m_hiddenBegin, m_hiddenEnd) show as '*'.
    std::size_t m_hiddenBegin = 0;
    std::size_t m_hiddenEnd = 0;
    bool m_escapes; // true also for a few bytes that need no escape
};

// The field of most numbers made at once: for a number of at most kShortNumber bytes with
// nothing to escape, writes its field at `out`, which has room for kShortNumber bytes (those
// after the field are overwritten), and returns true; for any other, writes nothing and
// returns false. It reads no byte beyond the number. It runs on SSE2, for the path of that
// name; NumberField writes the same bytes on any processor.
VERINUM_SSE2 bool WriteShortField(std::string_view number, bool mask, char* out);

// The same on AVX2, for the path of that name, which BestVectorPath() chooses on most
// processors: the number's two halves in one vector.
VERINUM_AVX2 bool WriteShortFieldAvx2(std::string_view number, bool mask, char* out);

#endif
