#include "core/CardBatch.h"

#include "core/FamilyLookup.h"
#include "core/IssuerTable.h"
#include "core/RejectedLeadingCharacters.h"
#include "core/Separators.h"

#include <array>

#include <emmintrin.h>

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

} // namespace

void CardBatch::Start(std::string_view block) {
    m_block = m_path == VectorPath::kPlain ? block.substr(0, 0) : block;
}

VERINUM_SSE2 CardCheck CardBatch::CheckWindow(std::string_view number) {
    const char* const end = number.data() + number.size();
    const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - kWindow));
    const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - kWindow / 2));
    // The lanes of the number's own bytes, the last number.size() of the 32: the 32 bytes of
    // the step from kWindow zeros to kWindow set bytes that hold number.size() set ones.
    static constexpr auto kStep = [] {
        std::array<unsigned char, 2 * kWindow> step{};
        for (std::size_t i = kWindow; i < step.size(); ++i) {
            step[i] = 0xff;
        }
        return step;
    }();
    const unsigned char* const lanes = kStep.data() + number.size();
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

    // The lookup reads the first four characters, and the next four where those do not settle
    // the family: the number's own bytes when no separator stands among them, or only one
    // between the two fours, as in a number grouped by four.
    const unsigned separators =
        (static_cast<unsigned>(_mm_movemask_epi8(separatorFront)) |
         static_cast<unsigned>(_mm_movemask_epi8(separatorBack)) << kWindow / 2) >>
        (kWindow - number.size());
    const unsigned node = HeadNode(number.data());
    const std::size_t nextFour = separators >> 4 & 1 ? 5 : 4;
    const bool headKept =
        (separators & 15) == 0 && (IsSettled(node) || (separators >> nextFour & 15) == 0);
    if (!headKept && length - kShortestFamilyNumber < kFamilyLengthCount) {
        return CheckCard(number);
    }
    const unsigned type = FamilyBelow(node, number.data() + nextFour, length);

    // Arithmetic rather than && and ||: in a batch, whether a number is valid is as good as
    // random, and a branch on it would be mispredicted half the time.
    const unsigned screened = IsRejectedLeadingCharacter(number.front()) ? 1u : 0u;
    const unsigned sumSound = (sum % 10 - 1u) >> 31; // 1 when sum % 10 == 0
    const unsigned hasFamily = (0u - type) >> 31;    // 1 when type != 0
    const unsigned unchecked = kFamiliesWithoutModTen >> type & 1u;
    const unsigned accepted = unchecked | (hasFamily & sumSound & (screened ^ 1u));
    return {static_cast<CardType>(type), accepted != 0};
}
