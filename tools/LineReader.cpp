#include "tools/LineReader.h"
#include "tools/ReadSome.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Big reads keep a million short lines to a few system calls.
constexpr std::size_t kInitialBufferSize = 1 << 16;

} // namespace

LineReader::LineReader(int input) : m_input(input), m_buffer(kInitialBufferSize) {}

bool LineReader::NextLines(std::string_view& lines) {
    for (;;) {
        const char* data = m_buffer.data();
        // The last LF is near the end of a block of short lines, so the search goes backwards.
        std::size_t wholeEnd = m_end;
        while (wholeEnd > m_scanned && data[wholeEnd - 1] != '\n') {
            --wholeEnd;
        }
        // Never search the same bytes twice, however long the line.
        m_scanned = m_end;
        if (wholeEnd > m_begin && data[wholeEnd - 1] == '\n') {
            lines = {data + m_begin, wholeEnd - m_begin};
            m_begin = wholeEnd;
            return true;
        }
        if (m_atEnd) {
            if (m_begin == m_end || m_error != 0) {
                return false;
            }
            lines = {data + m_begin, m_end - m_begin};
            m_begin = m_end;
            return true;
        }
        Refill();
    }
}

void LineReader::Refill() {
    // Keep the unfinished line at the front, and grow only when it fills the whole buffer.
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_scanned -= m_begin;
    m_begin = 0;
    if (m_end == m_buffer.size()) {
        m_buffer.resize(m_buffer.size() * 2);
    }
    // Reads stay block-sized after a long line has grown the buffer, and so do the runs of
    // lines handed out.
    const std::size_t room = std::min(m_buffer.size() - m_end, kInitialBufferSize);
    const long got = ReadSome(m_input, m_buffer.data() + m_end, room);
    if (got > 0) {
        m_end += static_cast<std::size_t>(got);
        return;
    }
    m_atEnd = true;
    m_error = got < 0 ? errno : 0;
}
