#include "core/CardBatch.h"

#include "core/Separators.h"

#include <algorithm>
#include <cstring>

#include <emmintrin.h>

namespace {

constexpr std::size_t kVector = 16;

// How far the scan runs ahead of the checks: the totals of a step fit in the nearest cache
// with the bytes they come from.
constexpr std::size_t kScanStep = 1 << 12;

// Running totals within one vector: each byte plus every byte before it.
VERINUM_SSE2 __m128i RunningTotals(__m128i v) {
    v = _mm_add_epi8(v, _mm_slli_si128(v, 1));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 2));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
    return _mm_add_epi8(v, _mm_slli_si128(v, 8));
}

// The last byte of a vector in all sixteen.
VERINUM_SSE2 __m128i LastEverywhere(__m128i v) {
    // Each of the upper eight bytes twice, then the last word in every word.
    const __m128i pairs = _mm_unpackhi_epi8(v, v);
    return _mm_shuffle_epi32(_mm_shufflehi_epi16(pairs, 0xff), 0xff);
}

} // namespace

void CardBatch::Start(std::string_view block) {
    if (m_path == VectorPath::kPlain) {
        m_block = block.substr(0, 0);
        return;
    }
    m_block = block.substr(0, kMaxScanned);
    m_scannedEnd = 0;
    m_keptBefore = m_evenBefore = m_oddBefore = 0;
    if (m_kept.empty()) {
        // Room for the totals after every byte of the largest block and of its last vector.
        const std::size_t slots = kMaxScanned + kVector;
        m_kept.resize(slots);
        m_sumDoublingEven.resize(slots);
        m_sumDoublingOdd.resize(slots);
    }
    m_kept[0] = m_sumDoublingEven[0] = m_sumDoublingOdd[0] = 0;
}

// Only the vector path scans: on the plain path every number is beyond the empty block.
VERINUM_SSE2 void CardBatch::ScanThrough(std::size_t end) {
    const std::size_t size = std::min(m_block.size(), (end / kScanStep + 1) * kScanStep);
    const __m128i one = _mm_set1_epi8(1);
    const __m128i four = _mm_set1_epi8(4);
    const __m128i nine = _mm_set1_epi8(9);
    __m128i keptBefore = _mm_set1_epi8(static_cast<char>(m_keptBefore));
    __m128i evenBefore = _mm_set1_epi8(static_cast<char>(m_evenBefore));
    __m128i oddBefore = _mm_set1_epi8(static_cast<char>(m_oddBefore));
    for (std::size_t offset = m_scannedEnd; offset < size; offset += kVector) {
        const char* at = m_block.data() + offset;
        __m128i bytes;
        if (size - offset >= kVector) {
            bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        } else {
            // The last bytes of the block, copied so as not to read past its end. What follows
            // them, separators, enters no total that a number of the block reads.
            char tail[kVector];
            std::memset(tail, kSeparators[0], kVector);
            std::memcpy(tail, at, size - offset);
            bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail));
        }
        __m128i separator = _mm_setzero_si128();
        for (char c : kSeparators) {
            separator = _mm_or_si128(separator, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)));
        }
        const __m128i kept = _mm_andnot_si128(separator, one);
        // A digit's value, 0 for any other byte; and what doubling adds to it: the digit
        // again, less 9 for 5 to 9, so that a doubled digit adds at most 9 as well.
        const __m128i fromZero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
        const __m128i digit =
            _mm_and_si128(fromZero, _mm_cmpeq_epi8(_mm_min_epu8(fromZero, nine), fromZero));
        const __m128i doubling =
            _mm_sub_epi8(digit, _mm_and_si128(_mm_cmpgt_epi8(digit, four), nine));

        const __m128i keptHere = RunningTotals(kept);
        const __m128i keptThrough = _mm_add_epi8(keptHere, keptBefore);
        // Whether the kept characters before each byte are even in number.
        const __m128i evenPlace = _mm_cmpeq_epi8(
            _mm_and_si128(_mm_sub_epi8(keptThrough, kept), one), _mm_setzero_si128());
        const __m128i evenHere =
            RunningTotals(_mm_add_epi8(digit, _mm_and_si128(doubling, evenPlace)));
        const __m128i oddHere =
            RunningTotals(_mm_add_epi8(digit, _mm_andnot_si128(evenPlace, doubling)));

        // Offset p holds the totals of the bytes before p.
        const std::size_t next = offset + 1;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_kept[next]), keptThrough);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_sumDoublingEven[next]),
                         _mm_add_epi8(evenHere, evenBefore));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_sumDoublingOdd[next]),
                         _mm_add_epi8(oddHere, oddBefore));
        // Carried on from this vector's own totals, so that one vector need not wait for the
        // last one's.
        keptBefore = _mm_add_epi8(keptBefore, LastEverywhere(keptHere));
        evenBefore = _mm_add_epi8(evenBefore, LastEverywhere(evenHere));
        oddBefore = _mm_add_epi8(oddBefore, LastEverywhere(oddHere));
    }
    m_scannedEnd = size;
    m_keptBefore = static_cast<unsigned char>(_mm_cvtsi128_si32(keptBefore));
    m_evenBefore = static_cast<unsigned char>(_mm_cvtsi128_si32(evenBefore));
    m_oddBefore = static_cast<unsigned char>(_mm_cvtsi128_si32(oddBefore));
}
