// Splits a byte stream into lines of any length for verinum-check. A line ends at LF or at
// CR LF, and neither belongs to the line; every other byte does, NUL and a lone CR
// included, so a number is checked exactly as it was sent.
#ifndef VERINUM_TOOLS_LINEREADER_H
#define VERINUM_TOOLS_LINEREADER_H

#include <cstddef>
#include <string_view>
#include <vector>

class LineReader {
public:
    // Reads the file descriptor with plain reads, which return what has arrived: a line
    // typed at a terminal is had as soon as it is ended, while a pipe or a file still comes
    // in big blocks.
    explicit LineReader(int input);

    // The next line, valid until the next call; false once the input is used up or cannot
    // be read. A last line without a line end is still a line. Throws std::bad_alloc (or
    // std::length_error) when a line does not fit in memory.
    bool Next(std::string_view& line);

    bool Failed() const { return m_failed; }

private:
    void Refill();

    int m_input;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;   // first byte not yet returned
    std::size_t m_scanned = 0; // bytes before this hold no LF after m_begin
    std::size_t m_end = 0;     // end of the bytes read
    bool m_atEnd = false;
    bool m_failed = false;
};

#endif
