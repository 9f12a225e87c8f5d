#include "core/CardBatch.h"

#include "core/FamilyLookup.h"
#include "core/IssuerTable.h"
#include "core/RejectedLeadingCharacters.h"
#include "core/Separators.h"

#include <array>
#include <cstdint>

#include <immintrin.h>

namespace {

// Each byte of the vector plus every byte after it.
VERINUM_SSE2 __m128i TotalsFromBack(__m128i v) {
    v = _mm_add_epi8(v, _mm_srli_si128(v, 1));
    v = _mm_add_epi8(v, _mm_srli_si128(v, 2));
    v = _mm_add_epi8(v, _mm_srli_si128(v, 4));
    return _mm_add_epi8(v, _mm_srli_si128(v, 8));
}

// The first byte of a vector in all sixteen.
VERINUM_SSE2 __m128i FirstEverywhere(__m128i v) {
    // Each of the lower eight bytes twice, then the first word in every word.
    const __m128i pairs = _mm_unpacklo_epi8(v, v);
    return _mm_shuffle_epi32(_mm_shufflelo_epi16(pairs, 0), 0);
}

VERINUM_SSE2 __m128i SeparatorsIn(__m128i bytes) {
    __m128i separator = _mm_setzero_si128();
    for (char c : kSeparators) {
        separator = _mm_or_si128(separator, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)));
    }
    return separator;
}

// A digit's value, 0 for any other byte.
VERINUM_SSE2 __m128i DigitValues(__m128i bytes) {
    const __m128i fromZero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    return _mm_and_si128(fromZero,
                         _mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero));
}

// What doubling adds to a digit: the digit again, less 9 from 5 to 9, so that a doubled digit
// adds at most 9 as well.
VERINUM_SSE2 __m128i Doubling(__m128i digits) {
    return _mm_sub_epi8(digits, _mm_and_si128(_mm_cmpgt_epi8(digits, _mm_set1_epi8(4)),
                                              _mm_set1_epi8(9)));
}

// The same in each 16-byte half of 32 bytes, for the AVX2 path.
VERINUM_AVX2 __m256i SeparatorsIn(__m256i bytes) {
    __m256i separator = _mm256_setzero_si256();
    for (char c : kSeparators) {
        separator = _mm256_or_si256(separator, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c)));
    }
    return separator;
}

VERINUM_AVX2 __m256i DigitValues(__m256i bytes) {
    const __m256i fromZero = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
    return _mm256_and_si256(
        fromZero, _mm256_cmpeq_epi8(_mm256_min_epu8(fromZero, _mm256_set1_epi8(9)), fromZero));
}

VERINUM_AVX2 __m256i Doubling(__m256i digits) {
    return _mm256_sub_epi8(digits, _mm256_and_si256(_mm256_cmpgt_epi8(digits, _mm256_set1_epi8(4)),
                                                    _mm256_set1_epi8(9)));
}

// Each byte of the 32 plus every byte after it: within each half, then the upper half's
// total added to every byte of the lower.
VERINUM_AVX2 __m256i TotalsFromBack(__m256i v) {
    v = _mm256_add_epi8(v, _mm256_srli_si256(v, 1));
    v = _mm256_add_epi8(v, _mm256_srli_si256(v, 2));
    v = _mm256_add_epi8(v, _mm256_srli_si256(v, 4));
    v = _mm256_add_epi8(v, _mm256_srli_si256(v, 8));
    // The upper half moved down, with zeros above it, then its first byte in all of its half.
    const __m256i upper = _mm256_permute2x128_si256(v, v, 0x81);
    return _mm256_add_epi8(v, _mm256_shuffle_epi8(upper, _mm256_setzero_si256()));
}

// The bytes read for a number: all of its own, and before them some of the block's.
constexpr std::size_t kWindow = 32;

// The bytes that belong to a number of `size` bytes among the 32 that end where it ends: the
// last `size` of them are 0xff, from the step from 32 zeros to 32 set bytes.
constexpr auto kStep = [] {
    std::array<unsigned char, 2 * kWindow> step{};
    for (std::size_t i = kWindow; i < step.size(); ++i) {
        step[i] = 0xff;
    }
    return step;
}();
const unsigned char* LanesOf(std::size_t size) {
    return kStep.data() + size;
}

// Whether a mod-10 sum of up to 32 digits, each adding at most 9, is a multiple of 10: one
// load, where the remainder would take a multiplication and more.
constexpr auto kSumSound = [] {
    std::array<unsigned char, 9 * kWindow + 1> sound{};
    for (std::size_t sum = 0; sum < sound.size(); sum += 10) {
        sound[sum] = 1;
    }
    return sound;
}();

// FamilyAt for every settled node and every length the window holds: one load, where the
// node's word for every length takes a load, a bound and a shift.
constexpr auto kFamilyByLength = [] {
    std::array<std::array<std::uint8_t, kWindow + 1>, family_lookup::kSettled> families{};
    for (unsigned node = 0; node < family_lookup::kSettled; ++node) {
        for (std::size_t length = 0; length <= kWindow; ++length) {
            families[node][length] = static_cast<std::uint8_t>(FamilyAt(node, length));
        }
    }
    return families;
}();

// Whether a number of each family is accepted when its mod-10 sum is sound and its first
// character passes the screen (1), and when not (0). A family that takes no mod-10 check is
// accepted either way; no family, never.
constexpr auto kAccepted = [] {
    std::array<std::array<bool, 2>, kCardTypeCount> accepted{};
    for (unsigned type = CARD_UNKNOWN + 1; type < kCardTypeCount; ++type) {
        const bool unchecked = (kFamiliesWithoutModTen >> type & 1u) != 0;
        accepted[type] = {unchecked, true};
    }
    return accepted;
}();

// The rest of the check, on what the vector work found: `length` characters besides
// separators, their mod-10 sum, and a bit for each separator, the number's first byte in bit
// 0. Falls back to the whole check for the few numbers whose head it cannot read in place.
[[gnu::always_inline]] inline CardCheck Settle(std::string_view number, std::size_t length,
                                               unsigned sum, unsigned separators) {
    // The lookup reads the first four characters, and the next four where those do not settle
    // the family: the number's own bytes when no separator stands among them, or only one
    // between the two fours, as in a number grouped by four.
    const unsigned node = HeadNode(number.data());
    const std::size_t nextFour = separators >> 4 & 1 ? 5 : 4;
    const unsigned nextFourRead = IsSettled(node) ? 0u : 15u;
    const bool headKept = ((separators & 15) | (separators >> nextFour & nextFourRead)) == 0;
    if (!headKept && length - kShortestFamilyNumber < kFamilyLengthCount) {
        return CheckCard(number);
    }
    const unsigned type = kFamilyByLength[SettledNode(node, number.data() + nextFour)][length];

    // Arithmetic rather than && and ||: in a batch, whether a number is valid is as good as
    // random, and a branch on it would be mispredicted half the time.
    const unsigned sound =
        kSumSound[sum] & (IsRejectedLeadingCharacter(number.front()) ? 0u : 1u);
    return {static_cast<CardType>(type), kAccepted[type][sound]};
}

// For a number of kShortestFamilyNumber to kWindow bytes of which the kWindow bytes up to its
// end are readable: the same work in 16-byte halves, or at once in 32 bytes.
VERINUM_SSE2 [[gnu::always_inline]] inline CardCheck CheckWindowSse2(std::string_view number) {
    const char* const end = number.data() + number.size();
    const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - kWindow));
    const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - kWindow / 2));
    const unsigned char* const lanes = LanesOf(number.size());
    const __m128i inFront = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes));
    const __m128i inBack = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + kWindow / 2));
    const __m128i separatorFront = SeparatorsIn(front);
    const __m128i separatorBack = SeparatorsIn(back);

    // How many characters besides separators stand at each byte and after it in the number.
    const __m128i one = _mm_set1_epi8(1);
    const __m128i keptBack = TotalsFromBack(_mm_and_si128(_mm_andnot_si128(separatorBack, inBack), one));
    const __m128i keptFront =
        _mm_add_epi8(TotalsFromBack(_mm_and_si128(_mm_andnot_si128(separatorFront, inFront), one)),
                     FirstEverywhere(keptBack));
    const std::size_t length = static_cast<unsigned>(_mm_cvtsi128_si32(keptFront)) & 0xff;

    // Counting from the check digit, every second digit is doubled: those with an even
    // number of kept characters at them and after them. Separators and the bytes before the
    // number add nothing, as their value is 0.
    const __m128i digitsFront = _mm_and_si128(DigitValues(front), inFront);
    const __m128i digitsBack = _mm_and_si128(DigitValues(back), inBack);
    const __m128i zero = _mm_setzero_si128();
    const __m128i doubledFront = _mm_cmpeq_epi8(_mm_and_si128(keptFront, one), zero);
    const __m128i doubledBack = _mm_cmpeq_epi8(_mm_and_si128(keptBack, one), zero);
    const __m128i addsFront =
        _mm_add_epi8(digitsFront, _mm_and_si128(doubledFront, Doubling(digitsFront)));
    const __m128i addsBack =
        _mm_add_epi8(digitsBack, _mm_and_si128(doubledBack, Doubling(digitsBack)));
    const __m128i sums = _mm_sad_epu8(_mm_add_epi8(addsFront, addsBack), zero);
    const unsigned sum = static_cast<unsigned>(_mm_cvtsi128_si32(sums)) +
                         static_cast<unsigned>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));

    // A bit for each separator of the number.
    const unsigned separators =
        (static_cast<unsigned>(_mm_movemask_epi8(separatorFront)) |
         static_cast<unsigned>(_mm_movemask_epi8(separatorBack)) << kWindow / 2) >>
        (kWindow - number.size());
    return Settle(number, length, sum, separators);
}

VERINUM_AVX2 [[gnu::always_inline]] inline CardCheck CheckWindowAvx2(std::string_view number) {
    const __m256i bytes = _mm256_loadu_si256(
        reinterpret_cast<const __m256i*>(number.data() + number.size() - kWindow));
    const __m256i inNumber =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(LanesOf(number.size())));
    const __m256i separator = SeparatorsIn(bytes);
    const __m256i one = _mm256_set1_epi8(1);
    const __m256i kept =
        TotalsFromBack(_mm256_and_si256(_mm256_andnot_si256(separator, inNumber), one));
    const std::size_t length =
        static_cast<unsigned>(_mm_cvtsi128_si32(_mm256_castsi256_si128(kept))) & 0xff;

    const __m256i digits = _mm256_and_si256(DigitValues(bytes), inNumber);
    const __m256i doubled = _mm256_cmpeq_epi8(_mm256_and_si256(kept, one), _mm256_setzero_si256());
    const __m256i adds = _mm256_add_epi8(digits, _mm256_and_si256(doubled, Doubling(digits)));
    const __m256i sums = _mm256_sad_epu8(adds, _mm256_setzero_si256());
    __m128i total = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    total = _mm_add_epi64(total, _mm_srli_si128(total, 8));
    const unsigned sum = static_cast<unsigned>(_mm_cvtsi128_si32(total));

    const unsigned separators = static_cast<unsigned>(_mm256_movemask_epi8(separator)) >>
                                (kWindow - number.size());
    return Settle(number, length, sum, separators);
}

// Whether the window of a number of `block` lies in the block and holds the whole number.
[[gnu::always_inline]] inline bool InWindow(std::string_view block, std::string_view number) {
    const std::size_t end = static_cast<std::size_t>(number.data() - block.data()) + number.size();
    return number.size() >= kShortestFamilyNumber && number.size() <= kWindow && end >= kWindow;
}

// A number that the window does not take: too short for any family, too long, or too near
// the block's start.
CardCheck CheckAlone(std::string_view number) {
    return number.size() < kShortestFamilyNumber ? CardCheck{CARD_UNKNOWN, false}
                                                 : CheckCard(number);
}

// Each path's loop, in which the window's work is inline.
VERINUM_SSE2 void CheckEachSse2(std::string_view block, const std::string_view* numbers,
                                std::size_t count, CardCheck* checks) {
    for (std::size_t i = 0; i < count; ++i) {
        checks[i] = InWindow(block, numbers[i]) ? CheckWindowSse2(numbers[i])
                                                : CheckAlone(numbers[i]);
    }
}

VERINUM_AVX2 void CheckEachAvx2(std::string_view block, const std::string_view* numbers,
                                std::size_t count, CardCheck* checks) {
    for (std::size_t i = 0; i < count; ++i) {
        checks[i] = InWindow(block, numbers[i]) ? CheckWindowAvx2(numbers[i])
                                                : CheckAlone(numbers[i]);
    }
}

} // namespace

void CardBatch::Check(std::string_view block, const std::string_view* numbers,
                      std::size_t count, CardCheck* checks) const {
    switch (m_path) {
    case VectorPath::kAvx2:
        CheckEachAvx2(block, numbers, count, checks);
        return;
    case VectorPath::kSse2:
        CheckEachSse2(block, numbers, count, checks);
        return;
    case VectorPath::kPlain:
        break;
    }
    for (std::size_t i = 0; i < count; ++i) {
        checks[i] = CheckCard(numbers[i]);
    }
}
