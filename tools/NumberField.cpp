#include "tools/NumberField.h"

#include <cstdint>
#include <cstring>

#include <emmintrin.h>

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
    // The number's bytes in two vectors, the second ending at its end when the number fills
    // a vector, and else padded with blanks, which are neither digits nor escaped. Loads from
    // the number itself are not held up by the stores of a copy.
    char padded[kShortNumber];
    const char* bytes = number.data();
    std::size_t second = number.size() - 16;
    if (number.size() < 16) {
        std::memset(padded, ' ', sizeof padded);
        std::memcpy(padded, number.data(), number.size());
        bytes = padded;
        second = 16;
    }
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + second));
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
        const int digits = __builtin_popcount(Bits(digitsFirst) | Bits(digitsLast) << second);
        const int shownHead =
            static_cast<std::size_t>(digits) >= kShortestShownHead ? kShownHead : 0;
        const __m128i through = DigitsThrough(digitsFirst);
        hiddenFirst = _mm_and_si128(
            digitsFirst, _mm_and_si128(_mm_cmpgt_epi8(through, _mm_set1_epi8(shownHead)),
                                       _mm_cmpgt_epi8(_mm_set1_epi8(digits + 1 - kShownTail),
                                                      through)));
        const __m128i from = DigitsFrom(digitsLast);
        hiddenLast = _mm_and_si128(
            digitsLast, _mm_and_si128(_mm_cmpgt_epi8(from, _mm_set1_epi8(kShownTail)),
                                      _mm_cmpgt_epi8(_mm_set1_epi8(digits + 1 - shownHead),
                                                     from)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Hide(first, hiddenFirst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + second), Hide(last, hiddenLast));
    return true;
}
