// The number as verinum-check --tsv writes it in the first field of a row. A tab, CR, LF or
// backslash in it is written as \t, \r, \n or \\, so that every row has exactly three fields
// on one line whatever the number holds; every other byte is written as it is. With --mask
// a number of 14 digits or more shows its first six and last four digits, a shorter one its
// last four, and every other digit becomes '*', as card data may stand in a log;
// separators and other characters stay where they stood.
#ifndef VERINUM_TOOLS_NUMBERFIELD_H
#define VERINUM_TOOLS_NUMBERFIELD_H

#include <cstddef>
#include <string_view>

class NumberField {
public:
    // The most bytes of the field that one byte of the number becomes.
    static constexpr std::size_t kMaxBytesPerByte = 2;

    NumberField(std::string_view number, bool mask);

    // True when the field is the number's own bytes, which can then be copied as they are.
    bool Verbatim() const { return m_verbatim; }

    // Writes the field for the next `count` bytes of the number (at most Rest()'s) at `out`,
    // which has room for kMaxBytesPerByte times as many; returns the end of what it wrote.
    char* Write(std::size_t count, char* out);

    // The bytes of the number whose field is not yet written.
    std::string_view Rest() const { return m_left; }

private:
    std::string_view m_left;
    std::size_t m_digit = 0;   // the place among the digits of the next digit in m_left
    std::size_t m_hiddenBegin; // the digits at places [m_hiddenBegin, m_hiddenEnd) show as '*'
    std::size_t m_hiddenEnd;
    bool m_escapes; // true also for a few bytes that need no escape
    bool m_verbatim;
};

#endif
