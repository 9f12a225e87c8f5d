#include "tools/NumberField.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

namespace {

// The shortest card number of the payment industry's rule, and the digits it lets a log show.
constexpr std::size_t kShortestShownHead = 14;
constexpr std::size_t kShownHead = 6;
constexpr std::size_t kShownTail = 4;

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// What follows the backslash for each byte that is escaped, or 0.
char EscapeOf(char c) {
    switch (c) {
    case '\t':
        return 't';
    case '\r':
        return 'r';
    case '\n':
        return 'n';
    case '\\':
        return '\\';
    default:
        return 0;
    }
}

// The screen for bytes to escape also passes a few control bytes that need none; the exact
// test in Write keeps them as they are. One pass over the number without a branch per byte
// lets the compiler take many bytes at once.
bool MayNeedEscape(char c) {
    return (static_cast<unsigned char>(c) <= '\r') | (c == '\\');
}

// The most bytes of a number that WriteShortField takes: every card number, grouped.
constexpr std::size_t kShortNumber = NumberField::kShortNumber;

// Bit i of the mask for byte i of the vector.
VERINUM_SSE2 std::uint32_t Bits(__m128i mask) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(mask));
}

VERINUM_SSE2 __m128i Digits(__m128i bytes) {
    const __m128i fromZero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    return _mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero);
}

VERINUM_SSE2 __m128i MayNeedEscape(__m128i bytes) {
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8('\r')), bytes);
    return _mm_or_si128(control, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
}

// For each byte of the vector, how many digits stand there and before it, or there and after
// it; `digits` is 0xff at each digit.
VERINUM_SSE2 __m128i DigitsThrough(__m128i digits) {
    __m128i v = _mm_and_si128(digits, _mm_set1_epi8(1));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 1));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 2));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
    return _mm_add_epi8(v, _mm_slli_si128(v, 8));
}

VERINUM_SSE2 __m128i DigitsFrom(__m128i digits) {
    __m128i v = _mm_and_si128(digits, _mm_set1_epi8(1));
    v = _mm_add_epi8(v, _mm_srli_si128(v, 1));
    v = _mm_add_epi8(v, _mm_srli_si128(v, 2));
    v = _mm_add_epi8(v, _mm_srli_si128(v, 4));
    return _mm_add_epi8(v, _mm_srli_si128(v, 8));
}

// The bytes of the vector with a '*' where `hidden` is set.
VERINUM_SSE2 __m128i Hide(__m128i bytes, __m128i hidden) {
    return _mm_or_si128(_mm_and_si128(hidden, _mm_set1_epi8('*')), _mm_andnot_si128(hidden, bytes));
}

// The step from 16 zeros to 16 set bytes, from which 16 bytes are loaded that are set only in
// their last so many.
constexpr auto kSteps = [] {
    std::array<unsigned char, 32> steps{};
    for (std::size_t i = 16; i < 32; ++i) {
        steps[i] = 0xff;
    }
    return steps;
}();

// How many digits the number holds, from its first 16 bytes and its last 16, which begin at
// `second` or are blanks at 16: those of the last that the first holds too are left out. The
// baseline has no popcnt instruction, and GCC would call a library routine for the count.
VERINUM_SSE2 int DigitCount(__m128i digitsFirst, __m128i digitsLast, std::size_t second) {
    const __m128i beyondFirst =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSteps.data() + second));
    // Each digit is -1.
    const __m128i negated = _mm_add_epi8(digitsFirst, _mm_and_si128(digitsLast, beyondFirst));
    const __m128i sums =
        _mm_sad_epu8(_mm_sub_epi8(_mm_setzero_si128(), negated), _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
}

// The vector's 64-bit lanes shifted by `bytes` bytes, towards the end or the front.
VERINUM_SSE2 __m128i ShiftedToEnd(__m128i v, std::size_t bytes) {
    return _mm_sll_epi64(v, _mm_cvtsi32_si128(static_cast<int>(8 * bytes)));
}

VERINUM_SSE2 __m128i ShiftedToFront(__m128i v, std::size_t bytes) {
    return _mm_srl_epi64(v, _mm_cvtsi32_si128(static_cast<int>(8 * bytes)));
}

VERINUM_SSE2 __m128i Dword(const char* bytes) {
    std::int32_t dword;
    std::memcpy(&dword, bytes, sizeof dword);
    return _mm_cvtsi32_si128(dword);
}

// A number of 4 to 15 bytes, padded with blanks, from two loads of 8 or 4 bytes that overlap,
// the first and the last ones, which read no byte beyond the number; the last are shifted to
// their places within a 64-bit lane, where a shift by all of it leaves none.
VERINUM_SSE2 __m128i ShortBytesSse2(std::string_view number) {
    const std::size_t size = number.size();
    const __m128i blanks = _mm_set1_epi8(' ');
    if (size >= 8) {
        const __m128i front = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(number.data()));
        const __m128i back =
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(number.data() + size - 8));
        const __m128i upper =
            _mm_or_si128(ShiftedToFront(back, 16 - size), ShiftedToEnd(blanks, size - 8));
        return _mm_unpacklo_epi64(front, upper);
    }
    const __m128i lower = _mm_or_si128(
        _mm_or_si128(Dword(number.data()), ShiftedToEnd(Dword(number.data() + size - 4), size - 4)),
        ShiftedToEnd(blanks, size));
    return _mm_unpacklo_epi64(lower, blanks);
}

// The bits, the digits and the bytes that may need an escape as above, for 32 bytes or two
// vectors of 16 on the AVX2 path.
VERINUM_AVX2 std::uint32_t Bits(__m256i mask) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(mask));
}

VERINUM_AVX2 __m256i Digits(__m256i bytes) {
    const __m256i fromZero = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(fromZero, _mm256_set1_epi8(9)), fromZero);
}

VERINUM_AVX2 __m256i MayNeedEscape(__m256i bytes) {
    const __m256i control =
        _mm256_cmpeq_epi8(_mm256_min_epu8(bytes, _mm256_set1_epi8('\r')), bytes);
    return _mm256_or_si256(control, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\\')));
}

// For each byte, how many digits stand there and before it in its 16-byte half.
VERINUM_AVX2 __m256i DigitsThroughInHalves(__m256i digits) {
    __m256i v = _mm256_and_si256(digits, _mm256_set1_epi8(1));
    v = _mm256_add_epi8(v, _mm256_slli_si256(v, 1));
    v = _mm256_add_epi8(v, _mm256_slli_si256(v, 2));
    v = _mm256_add_epi8(v, _mm256_slli_si256(v, 4));
    return _mm256_add_epi8(v, _mm256_slli_si256(v, 8));
}

// The lower half as it is and the upper one back to front; its own inverse.
VERINUM_AVX2 __m256i TurnUpperHalf(__m256i bytes) {
    return _mm256_shuffle_epi8(bytes, _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                                       14, 15, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6,
                                                       5, 4, 3, 2, 1, 0));
}

// For each count of a number's digits, which of them are hidden, as a shuffle's table: in the
// lower half by the count of digits up to and including each from the front, in the upper by
// the count from the back. A half's count of 16 is looked up at 0, where no digit stands.
alignas(32) constexpr auto kHiddenPlaces = [] {
    std::array<std::array<unsigned char, 32>, kShortNumber + 1> places{};
    for (std::size_t count = 0; count <= kShortNumber; ++count) {
        const std::size_t shownHead = count >= kShortestShownHead ? kShownHead : 0;
        for (std::size_t place = 1; place <= 16; ++place) {
            const bool fromFront = place > shownHead && place + kShownTail <= count;
            const bool fromBack = place > kShownTail && place + shownHead <= count;
            places[count][place % 16] = fromFront ? 0xff : 0;
            places[count][16 + place % 16] = fromBack ? 0xff : 0;
        }
    }
    return places;
}();

// The field of a number of fewer than 4 bytes, too few for a dword and too few digits to hide
// any: its first, middle and last bytes are all of them.
bool WriteTinyField(std::string_view number, char* out) {
    const std::size_t size = number.size();
    if (size == 0) {
        return true;
    }
    const char head = number[0];
    const char middle = number[size / 2];
    const char tail = number[size - 1];
    if (MayNeedEscape(head) || MayNeedEscape(middle) || MayNeedEscape(tail)) {
        return false;
    }
    out[0] = head;
    out[size / 2] = middle;
    out[size - 1] = tail;
    return true;
}

} // namespace

NumberField::NumberField(std::string_view number, bool mask) : m_number(number) {
    std::size_t digits = 0;
    bool escapes = false;
    for (const char c : number) {
        digits += IsDigit(c);
        escapes |= MayNeedEscape(c);
    }
    m_escapes = escapes;
    const std::size_t shownHead = digits >= kShortestShownHead ? kShownHead : 0;
    if (mask && digits > shownHead + kShownTail) {
        // The hidden digits, found by their offsets: the head's few digits from the front and
        // the tail's from the back.
        for (std::size_t seen = 0; seen < shownHead; ++m_hiddenBegin) {
            seen += IsDigit(number[m_hiddenBegin]);
        }
        m_hiddenEnd = number.size();
        for (std::size_t seen = 0; seen < kShownTail; --m_hiddenEnd) {
            seen += IsDigit(number[m_hiddenEnd - 1]);
        }
    }
}

char* NumberField::Write(std::size_t count, char* out) {
    const char* const bytes = m_number.data();
    const std::size_t begin = m_written;
    const std::size_t end = begin + count;
    m_written = end;
    const std::size_t hiddenWidth = m_hiddenEnd - m_hiddenBegin;
    if (!m_escapes) {
        // Each byte on its own, with no branch: the compiler takes many at once.
        for (std::size_t at = begin; at < end; ++at) {
            const char c = bytes[at];
            const bool hidden = IsDigit(c) & (at - m_hiddenBegin < hiddenWidth);
            *out++ = hidden ? '*' : c;
        }
        return out;
    }
    for (std::size_t at = begin; at < end; ++at) {
        const char c = bytes[at];
        const char escape = EscapeOf(c);
        if (escape != 0) {
            *out++ = '\\';
            *out++ = escape;
        } else {
            *out++ = IsDigit(c) && at - m_hiddenBegin < hiddenWidth ? '*' : c;
        }
    }
    return out;
}

VERINUM_SSE2 bool WriteShortField(std::string_view number, bool mask, char* out) {
    if (number.size() > kShortNumber) {
        return false;
    }
    if (number.size() < 4) {
        return WriteTinyField(number, out);
    }
    // The number's bytes in two vectors, the second ending at its end when the number fills
    // a vector; one that does not is all in the first, padded with blanks, which are neither
    // digits nor escaped, and the second is blanks.
    __m128i first;
    __m128i last;
    std::size_t second = number.size() - 16;
    if (number.size() >= 16) {
        first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(number.data()));
        last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(number.data() + second));
    } else {
        first = ShortBytesSse2(number);
        last = _mm_set1_epi8(' ');
        second = 16;
    }
    if ((Bits(MayNeedEscape(first)) | Bits(MayNeedEscape(last))) != 0) {
        return false;
    }
    __m128i hiddenFirst = _mm_setzero_si128();
    __m128i hiddenLast = _mm_setzero_si128();
    if (mask) {
        // No loop and no branch on the bytes, whose digits and separators a batch holds in no
        // order the processor could guess. A digit is hidden when more than the shown head's
        // digits stand there and before it, and more than the shown tail's there and after it;
        // the first vector counts from the front, the last from the back, so that where the
        // two overlap they agree.
        const __m128i digitsFirst = Digits(first);
        const __m128i digitsLast = Digits(last);
        const int digits = DigitCount(digitsFirst, digitsLast, second);
        const int shownHead =
            static_cast<std::size_t>(digits) >= kShortestShownHead ? kShownHead : 0;
        const __m128i through = DigitsThrough(digitsFirst);
        hiddenFirst = _mm_and_si128(
            digitsFirst,
            _mm_and_si128(_mm_cmpgt_epi8(through, _mm_set1_epi8(shownHead)),
                          _mm_cmpgt_epi8(_mm_set1_epi8(digits + 1 - kShownTail), through)));
        const __m128i from = DigitsFrom(digitsLast);
        hiddenLast = _mm_and_si128(
            digitsLast, _mm_and_si128(_mm_cmpgt_epi8(from, _mm_set1_epi8(kShownTail)),
                                      _mm_cmpgt_epi8(_mm_set1_epi8(digits + 1 - shownHead), from)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Hide(first, hiddenFirst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + second), Hide(last, hiddenLast));
    return true;
}

VERINUM_AVX2 bool WriteShortFieldAvx2(std::string_view number, bool mask, char* out) {
    const std::size_t size = number.size();
    if (size > kShortNumber) {
        return false;
    }
    const char* const bytes = number.data();
    if (size < 4) {
        return WriteTinyField(number, out);
    }
    // The number's first 16 bytes in the lower half and its last 16 in the upper, which
    // overlap when it has fewer than 32; one of fewer than 16 all in the lower, padded with
    // blanks, which are neither digits nor escaped.
    __m256i halves;
    std::size_t second = size - 16;
    if (size >= 16) {
        halves = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(bytes + second),
                                     reinterpret_cast<const __m128i*>(bytes));
    } else {
        // Plain loads: masked ones would spare a few instructions, but an emulator may fault on
        // the lanes they leave out, where the processor never does.
        halves = _mm256_setr_m128i(ShortBytesSse2(number), _mm_set1_epi8(' '));
        second = 16;
    }
    if (Bits(MayNeedEscape(halves)) != 0) {
        return false;
    }
    if (mask) {
        // As on the SSE2 path, but both halves in one vector: with the upper turned round, one
        // count from its front counts the lower half's digits from the number's front and the
        // upper's from its back, and one shuffle looks up which of those places are hidden.
        const __m256i turned = TurnUpperHalf(halves);
        const __m256i digits = Digits(turned);
        // The upper half's bits below the number's size are the bytes beyond the lower half.
        const unsigned count = _mm_popcnt_u32(_bzhi_u32(Bits(digits), static_cast<unsigned>(size)));
        const __m256i hiddenPlaces =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(kHiddenPlaces[count].data()));
        const __m256i hidden = _mm256_and_si256(
            _mm256_shuffle_epi8(hiddenPlaces, DigitsThroughInHalves(digits)), digits);
        halves = TurnUpperHalf(_mm256_blendv_epi8(turned, _mm256_set1_epi8('*'), hidden));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(halves));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + second), _mm256_extracti128_si256(halves, 1));
    return true;
}
