#include "tools/LineSplitter.h"

#include <immintrin.h>

namespace {

constexpr std::size_t kWord = 64;

// Bit i for an LF at word[i].
VERINUM_SSE2 std::uint64_t LfsOfWordSse2(const char* word) {
    const __m128i lf = _mm_set1_epi8('\n');
    std::uint64_t lfs = 0;
    for (std::size_t part = 0; part < kWord / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(word + 16 * part));
        lfs |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))}
               << 16 * part;
    }
    return lfs;
}

VERINUM_AVX2 std::uint64_t LfsOfWordAvx2(const char* word) {
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word + 32));
    return std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lf)))} |
           std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lf)))}
               << 32;
}

// The same for fewer bytes than a word, or on a processor without SSE2.
std::uint64_t LfsOfPart(std::string_view part) {
    std::uint64_t lfs = 0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        lfs |= std::uint64_t{part[i] == '\n'} << i;
    }
    return lfs;
}

// The offsets of a word that the AVX2 loop writes without a branch on how many LFs it has:
// a word of card numbers, one a line, holds three or four. The most offsets a word can
// write: one for each byte, and those.
constexpr std::size_t kUnrolled = 6;
constexpr std::size_t kRoomForAWord = kWord + kUnrolled;

// Room for a word's offsets after the first `count`. It grows with the number of lines rather
// than of bytes: a long line needs none.
std::size_t* RoomAfter(std::vector<std::size_t>& lfs, std::size_t count) {
    if (lfs.size() - count < kRoomForAWord) {
        lfs.resize(2 * lfs.size() + kRoomForAWord);
    }
    return lfs.data() + count;
}

// The place of the lowest bit set, 64 for none: one instruction with BMI, on 64 bits.
VERINUM_AVX2 std::size_t LowestBit(std::uint64_t bits) {
    return bits == 0 ? 64 : static_cast<std::size_t>(__builtin_ctzll(bits));
}

// The number of LFs a word holds is as good as random, and a loop over them would be
// mispredicted at the end of nearly every word: the first kUnrolled offsets are written
// whatever the number, those past its LFs to be written over by the next word's.
VERINUM_AVX2 std::size_t FindLfsAvx2(std::string_view lines, std::vector<std::size_t>& lfsOut) {
    std::size_t count = 0;
    std::size_t* out = RoomAfter(lfsOut, 0);
    for (std::size_t word = 0; word < lines.size(); word += kWord) {
        if (lfsOut.size() - count < kRoomForAWord) {
            out = RoomAfter(lfsOut, count);
        }
        std::uint64_t lfs = lines.size() - word >= kWord ? LfsOfWordAvx2(lines.data() + word)
                                                         : LfsOfPart(lines.substr(word, kWord));
        const std::size_t found = static_cast<std::size_t>(__builtin_popcountll(lfs));
        for (std::size_t k = 0; k < kUnrolled; ++k) {
            out[k] = word + LowestBit(lfs);
            lfs &= lfs - 1;
        }
        for (std::size_t k = kUnrolled; k < found; ++k) {
            out[k] = word + LowestBit(lfs);
            lfs &= lfs - 1;
        }
        out += found;
        count += found;
    }
    return count;
}

} // namespace

std::size_t LineSplitter::FindLfs(std::string_view lines) {
    if (m_path == VectorPath::kAvx2) {
        return FindLfsAvx2(lines, m_lfs);
    }
    std::size_t count = 0;
    for (std::size_t word = 0; word < lines.size(); word += kWord) {
        std::size_t* out = RoomAfter(m_lfs, count);
        std::uint64_t lfs = m_path == VectorPath::kSse2 && lines.size() - word >= kWord
                                ? LfsOfWordSse2(lines.data() + word)
                                : LfsOfPart(lines.substr(word, kWord));
        for (; lfs != 0; lfs &= lfs - 1, ++count) {
            *out++ = word + static_cast<std::size_t>(__builtin_ctzll(lfs));
        }
    }
    return count;
}

std::size_t LineSplitter::Split(std::string_view lines) {
    const std::size_t lfCount = FindLfs(lines);
    if (m_lines.size() < lfCount + 1) {
        m_lines.resize(lfCount + 1);
    }
    std::string_view* next = m_lines.data();
    std::size_t start = 0;
    for (const std::size_t* lf = m_lfs.data(); lf != m_lfs.data() + lfCount; ++lf) {
        // Without a branch on the CR, which the lines of a batch have or lack at random. An
        // empty line reads its own LF.
        const std::size_t crLf = lines[*lf - (*lf > start)] == '\r';
        *next++ = std::string_view(lines.data() + start, *lf - start - crLf);
        start = *lf + 1;
    }
    if (start < lines.size()) {
        *next++ = lines.substr(start);
    }
    return static_cast<std::size_t>(next - m_lines.data());
}
