#include "tools/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Big reads keep a million short lines to a few system calls; runs of lines from a mapped
// file are of the same size.
constexpr std::size_t kInitialBufferSize = 1 << 16;

// One read of at most `size` bytes: what has arrived, 0 at the end, -1 on an error.
long ReadSome(int input, char* buffer, std::size_t size) {
    const std::size_t chunk = std::min<std::size_t>(size, INT_MAX);
    for (;;) {
#ifdef _WIN32
        const long got = _read(input, buffer, static_cast<unsigned>(chunk));
#else
        const long got = static_cast<long>(read(input, buffer, chunk));
#endif
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace

LineReader::LineReader(int input) : m_input(input), m_buffer(kInitialBufferSize) {
    MapRegularFile();
}

LineReader::~LineReader() {
#ifndef _WIN32
    if (m_mapping != nullptr) {
        munmap(m_mapping, m_mappingSize);
    }
#endif
}

void LineReader::MapRegularFile() {
#ifndef _WIN32
    struct stat info {};
    if (fstat(m_input, &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    // From where the descriptor stands, as reads would start; a mapping begins on a page.
    const off_t offset = lseek(m_input, 0, SEEK_CUR);
    if (offset < 0 || offset >= info.st_size ||
        static_cast<unsigned long long>(info.st_size) > SIZE_MAX) {
        return;
    }
    const off_t start = offset - offset % sysconf(_SC_PAGESIZE);
    const std::size_t size = static_cast<std::size_t>(info.st_size - start);
    void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, m_input, start);
    // Left to reads when it cannot be mapped, as when the address space is too small.
    if (mapping == MAP_FAILED) {
        return;
    }

    // Read ahead of use, but never all at once: a file may be larger than the memory.
    madvise(mapping, size, MADV_SEQUENTIAL);
    m_mapping = mapping;
    m_mappingSize = size;
    m_mapped = {static_cast<const char*>(mapping) + (offset - start),
                static_cast<std::size_t>(info.st_size - offset)};
    // The descriptor ends where reads would have left it.
    lseek(m_input, info.st_size, SEEK_SET);
#endif
}

bool LineReader::NextMappedLines(std::string_view& lines) {
    if (m_mapped.empty()) {
        return false;
    }
    // A run of whole lines up to a block in size, or one longer line whole.
    std::size_t size = m_mapped.size();
    if (size > kInitialBufferSize) {
        const std::size_t lastLf = m_mapped.rfind('\n', kInitialBufferSize - 1);
        const std::size_t lf =
            lastLf != std::string_view::npos ? lastLf : m_mapped.find('\n', kInitialBufferSize);
        size = lf != std::string_view::npos ? lf + 1 : size;
    }
    lines = m_mapped.substr(0, size);
    m_mapped.remove_prefix(size);
    return true;
}

bool LineReader::NextLines(std::string_view& lines) {
    if (m_mapping != nullptr) {
        return NextMappedLines(lines);
    }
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
            if (m_begin == m_end) {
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
    m_failed = got < 0;
}
