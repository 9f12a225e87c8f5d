#include "tools/Redactor.h"

#include "core/Separators.h"
#include "tools/CardRun.h"
#include "tools/ReadSome.h"

#include <cerrno>
#include <cstring>

#include <emmintrin.h>

namespace {

using card_run::IsDigit;

constexpr std::size_t kBlock = 1 << 16;
// The 64 bytes that the scan looks at as one, and the room it may read past the bytes read.
constexpr std::size_t kChunk = 64;
// The most bytes held back: a run's last 19 digits with a separator after each, or the
// last 20 digits of a group too long for a card number.
constexpr std::size_t kMostHeld = 2 * card_run::kLongest;
static_assert(kMostHeld <= kChunk, "held bytes carry their hidden digits in one word");

struct Classes {
    std::uint64_t digits;
    std::uint64_t separators;
};

// Bit i of each mask for byte i of the 64 at `bytes`.
VERINUM_SSE2 Classes ClassifySse2(const char* bytes) {
    Classes classes{0, 0};
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const __m128i fromZero = _mm_sub_epi8(v, _mm_set1_epi8('0'));
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero);
        const __m128i separator = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(kSeparators[0])),
                                               _mm_cmpeq_epi8(v, _mm_set1_epi8(kSeparators[1])));
        classes.digits |=
            static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(digit)))
            << 16 * part;
        classes.separators |=
            static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(separator)))
            << 16 * part;
    }
    return classes;
}

Classes ClassifyPlain(const char* bytes) {
    Classes classes{0, 0};
    for (std::size_t i = 0; i < kChunk; ++i) {
        classes.digits |= std::uint64_t{IsDigit(bytes[i])} << i;
        classes.separators |= std::uint64_t{IsSeparator(bytes[i])} << i;
    }
    return classes;
}

// The lowest `count` bits set, for a count below 64.
std::uint64_t Low(std::size_t count) {
    return (std::uint64_t{1} << count) - 1;
}

std::size_t Count(std::uint64_t bits) {
    return static_cast<std::size_t>(__builtin_popcountll(bits));
}

int Lowest(std::uint64_t bits) {
    return __builtin_ctzll(bits);
}

// How many of the lowest bits are set.
int LowOnes(std::uint64_t bits) {
    return ~bits == 0 ? 64 : Lowest(~bits);
}

// How many of the highest bits are set.
int HighOnes(std::uint64_t bits) {
    return ~bits == 0 ? 64 : __builtin_clzll(~bits);
}

// The run at the end of the bytes read that more input may continue, and how it ends.
struct OpenRun {
    std::size_t start;
    std::size_t wholeGroupsEnd; // the end of its groups that no later byte can lengthen
    std::size_t held;           // where the bytes held back begin
};

OpenRun FindOpenRun(const char* data, std::size_t end) {
    const bool endsInDigit = end > 0 && IsDigit(data[end - 1]);
    const bool endsInSeparator = end > 1 && IsSeparator(data[end - 1]) && IsDigit(data[end - 2]);
    if (!endsInDigit && !endsInSeparator) {
        return {end, end, end};
    }
    // A card number that more input may still complete holds the last group, lengthened or
    // followed by at least one digit: at most 19 or 18 digits are known of it now.
    const std::size_t mostKnown = endsInDigit ? card_run::kLongest : card_run::kLongest - 1;
    OpenRun open{end, end, end};
    std::size_t groupEnd = endsInDigit ? end : end - 1;
    std::size_t lastGroupStart = 0;
    std::size_t digits = 0;
    for (;;) {
        std::size_t groupStart = groupEnd;
        while (groupStart > 0 && IsDigit(data[groupStart - 1])) {
            --groupStart;
        }
        if (digits == 0) {
            lastGroupStart = groupStart;
            if (endsInDigit && groupEnd - groupStart > card_run::kLongest) {
                // Its last 20 digits keep it too long for a card number when read again.
                open.held = end - (card_run::kLongest + 1);
            }
        }
        digits += groupEnd - groupStart;
        if (digits <= mostKnown) {
            open.held = groupStart;
        }
        if (groupStart < 2 || !IsSeparator(data[groupStart - 1]) ||
            !IsDigit(data[groupStart - 2])) {
            open.start = groupStart;
            break;
        }
        groupEnd = groupStart - 1;
    }
    if (endsInSeparator) {
        open.wholeGroupsEnd = end - 1;
    } else {
        open.wholeGroupsEnd = lastGroupStart > open.start ? lastGroupStart - 1 : open.start;
    }
    return open;
}

} // namespace

Redactor::Redactor(int input, VectorPath path)
    : m_input(input), m_path(path), m_buffer(kMostHeld + kBlock + kChunk),
      m_hidden(m_buffer.size() / 64 + 2) {}

bool Redactor::Next(std::string_view& output) {
    while (!m_done) {
        char* const data = m_buffer.data();
        std::memmove(data, data + m_held, m_end - m_held);
        m_end -= m_held;
        m_held = 0;
        const long got = ReadSome(m_input, data + m_end, kBlock);
        if (got < 0) {
            m_error = errno;
            m_done = true;
            return false;
        }
        m_done = got == 0;
        m_end += static_cast<std::size_t>(got);
        Mask(m_done);
        if (m_held > 0 || m_done) {
            output = {data, m_held};
            return m_held > 0;
        }
    }
    return false;
}

// Finds the runs of bytes[0, size) that hold enough digits for a card number, and hands
// each to the rule. Most text has none: 64 bytes at a time, the runs show as stretches of set
// bits, digits and the separators that stand between two digits, and only a run with 13
// digits or more is read byte by byte.
void Redactor::FindRuns(std::size_t size) {
    const char* const data = m_buffer.data();
    const auto rule = [&](std::size_t start, std::size_t end) {
        ForEachHiddenDigit(std::string_view(data + start, end - start),
                           [&](std::size_t offset) { Hide(start + offset); });
    };
    // The run that reaches the end of the chunk before: its bytes and its digits.
    std::size_t stretch = 0;
    std::size_t stretchDigits = 0;
    for (std::size_t at = 0; at < size; at += kChunk) {
        const Classes classes =
            m_path != VectorPath::kPlain ? ClassifySse2(data + at) : ClassifyPlain(data + at);
        const std::uint64_t inside = size - at >= kChunk ? ~std::uint64_t{0} : Low(size - at);
        const std::uint64_t digits = classes.digits & inside;
        const std::uint64_t digitBefore = at > 0 && IsDigit(data[at - 1]);
        const std::uint64_t digitAfter = at + kChunk < size && IsDigit(data[at + kChunk]);
        std::uint64_t run = digits | (classes.separators & inside & (digits << 1 | digitBefore) &
                                      (digits >> 1 | digitAfter << 63));
        if (stretch > 0) {
            const int lead = LowOnes(run);
            if (lead == 64) {
                stretch += kChunk;
                stretchDigits += Count(digits);
                continue;
            }
            if (stretchDigits + Count(digits & Low(lead)) >= card_run::kShortest) {
                rule(at - stretch, at + lead);
            }
            run &= ~Low(lead);
        }
        // Bit i set: bytes i to i + 12 all belong to one run.
        std::uint64_t long13 = run & run >> 1;
        long13 &= long13 >> 2;
        long13 &= long13 >> 4;
        long13 &= long13 >> 5;
        while (long13 != 0) {
            const int start = Lowest(long13);
            const int end = start + LowOnes(run >> start);
            if (end == 64) {
                break; // it goes on in the next chunk
            }
            if (Count(digits & Low(end) & ~Low(start)) >= card_run::kShortest) {
                rule(at + start, at + end);
            }
            long13 &= ~Low(end);
        }
        stretch = HighOnes(run);
        stretchDigits = stretch == 0 ? 0 : Count(digits >> (64 - stretch));
    }
    if (stretchDigits >= card_run::kShortest) {
        rule(size - stretch, size);
    }
}

void Redactor::Mask(bool atEnd) {
    char* const data = m_buffer.data();
    const OpenRun open = atEnd ? OpenRun{m_end, m_end, m_end} : FindOpenRun(data, m_end);
    FindRuns(open.start);
    // The open run's whole groups: a card number among them is one whatever follows.
    if (open.wholeGroupsEnd > open.start) {
        ForEachHiddenDigit(std::string_view(data + open.start, open.wholeGroupsEnd - open.start),
                           [&](std::size_t offset) { Hide(open.start + offset); });
    }
    // The digits to hide, with those found before among the bytes held back then; the ones
    // among the bytes held back now move with them to the front.
    m_held = open.held;
    for (std::size_t word = 0; word * 64 < m_held; ++word) {
        std::uint64_t bits = m_hidden[word];
        if ((word + 1) * 64 > m_held) {
            bits &= (std::uint64_t{1} << (m_held % 64)) - 1;
        }
        for (; bits != 0; bits &= bits - 1) {
            data[word * 64 + static_cast<std::size_t>(Lowest(bits))] = '*';
        }
    }
    const std::size_t word = m_held / 64;
    const unsigned shift = m_held % 64;
    const std::uint64_t carried =
        m_hidden[word] >> shift | (shift != 0 ? m_hidden[word + 1] << (64 - shift) : 0);
    std::memset(m_hidden.data(), 0, (m_end / 64 + 2) * sizeof m_hidden[0]);
    m_hidden[0] = carried;
}
