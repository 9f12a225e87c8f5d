// The lines of a run of whole lines from LineReader, each without its line end, all found
// before any is checked. The LFs are found 64 bytes at a time, each a bit of a word: a search
// per line would cost a batch of short lines nearly as much as checking them.
#ifndef VERINUM_TOOLS_LINESPLITTER_H
#define VERINUM_TOOLS_LINESPLITTER_H

#include "core/VectorPath.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class LineSplitter {
public:
    explicit LineSplitter(VectorPath path) : m_path(path) {}

    // Finds the lines of `lines` and returns how many there are; Lines() holds them until
    // the next call. A line ends at LF or CR LF; the last one may end at the run's end
    // instead. Throws std::bad_alloc when they do not fit in memory.
    std::size_t Split(std::string_view lines);

    const std::string_view* Lines() const { return m_lines.data(); }

private:
    // The offsets of the LFs of `lines`, into m_lfs; returns how many.
    std::size_t FindLfs(std::string_view lines);

    VectorPath m_path;
    std::vector<std::size_t> m_lfs;
    std::vector<std::string_view> m_lines;
};

#endif
