// Splits a byte stream into lines of any length for verinum-check. A line ends at LF or at
// CR LF, and neither belongs to the line; every other byte does, NUL and a lone CR
// included, so a number is checked exactly as it was sent.
#ifndef VERINUM_TOOLS_LINEREADER_H
#define VERINUM_TOOLS_LINEREADER_H

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

class LineReader {
public:
    explicit LineReader(std::FILE* input);

    // The next line, valid until the next call; false once the input is used up. A last
    // line without a line end is still a line.
    bool Next(std::string_view& line);

private:
    void Refill();

    std::FILE* m_input;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;   // first byte not yet returned
    std::size_t m_scanned = 0; // bytes before this hold no LF after m_begin
    std::size_t m_end = 0;     // end of the bytes read
    bool m_atEnd = false;
};

#endif
