// Checks the many numbers of one block of text, such as the lines of a file, at a cost per
// byte near that of reading it. One pass over the block with 16-byte vector operations keeps
// running totals for every byte: how many characters besides separators came before it, and
// the mod-10 sums in both places a digit can stand. The check of any stretch of the block is
// then a few subtractions and the family lookup, with no loop, and a branch on the number only
// for the few heads whose first four digits leave the family open. On a processor without
// 16-byte vector operations (see VectorPath.h), each number is checked on its own.
#ifndef VERINUM_CORE_CARDBATCH_H
#define VERINUM_CORE_CARDBATCH_H

#include "core/CardCheck.h"
#include "core/FamilyLookup.h"
#include "core/IssuerTable.h"
#include "core/RejectedLeadingCharacters.h"
#include "core/VectorPath.h"

#include <cstddef>
#include <string_view>
#include <vector>

class CardBatch {
public:
    explicit CardBatch(VectorPath path = BestVectorPath()) : m_path(path) {}

    // Most bytes of one block scanned, so that the totals take little memory; a number beyond
    // them is checked on its own.
    static constexpr std::size_t kMaxScanned = 1 << 18;

    // Takes the block whose numbers are checked next; its bytes must stay in place until
    // then.
    void Start(std::string_view block);

    // What CheckCard gives for `number`, a stretch of the block. The block is scanned a few
    // KiB ahead of the numbers checked, so that its totals are still at hand when read.
    // Inline, as the loop over a block's lines pays for a call as much as for the check.
    CardCheck Check(std::string_view number);

private:
    // Numbers no longer than this have their counts exact in the totals modulo 256. The sums
    // are exact for every number with a family: each digit adds at most 9 in either place, so
    // nineteen digits at most 171.
    static constexpr std::size_t kLongestCounted = 255;
    static_assert(kLongestFamilyNumber * 9 <= 255, "a family number's sums are exact");

    VERINUM_SSE2 void ScanThrough(std::size_t end);

    VectorPath m_path;
    // Its first kMaxScanned bytes; none on the plain path, so that every number lies beyond
    // them and is checked on its own.
    std::string_view m_block;
    std::size_t m_scannedEnd = 0;
    // The totals over the bytes before m_scannedEnd.
    unsigned char m_keptBefore = 0;
    unsigned char m_evenBefore = 0;
    unsigned char m_oddBefore = 0;
    // At every offset of the block, over the bytes before it, modulo 256: the characters
    // kept (not separators), and the mod-10 sums with the digits at even and at odd kept
    // places doubled.
    std::vector<unsigned char> m_kept;
    std::vector<unsigned char> m_sumDoublingEven;
    std::vector<unsigned char> m_sumDoublingOdd;
};

[[gnu::always_inline]] inline CardCheck CardBatch::Check(std::string_view number) {
    const std::size_t begin = static_cast<std::size_t>(number.data() - m_block.data());
    const std::size_t end = begin + number.size();
    if (number.size() < kShortestFamilyNumber) {
        return {CARD_UNKNOWN, false};
    }
    if (number.size() > kLongestCounted || end > m_block.size()) {
        return CheckCard(number);
    }
    if (end > m_scannedEnd) {
        ScanThrough(end);
    }
    const unsigned char keptToEnd = m_kept[end];
    const std::size_t length = static_cast<unsigned char>(keptToEnd - m_kept[begin]);
    // The lookup reads the first four characters, and the next four where those do not settle
    // the family: the number's own bytes when no separator stands among them, or only one
    // between the two fours, as in a number grouped by four.
    const auto keptIn = [this, begin](std::size_t from, std::size_t to) {
        return static_cast<unsigned char>(m_kept[begin + to] - m_kept[begin + from]);
    };
    const unsigned node = HeadNode(number.data());
    const std::size_t nextFour = keptIn(4, 5) == 1 ? 4 : 5;
    const bool headKept =
        keptIn(0, 4) == 4 && (IsSettled(node) || keptIn(nextFour, nextFour + 4) == 4);
    if (!headKept && length - kShortestFamilyNumber < kFamilyLengthCount) {
        return CheckCard(number);
    }
    // Counting from the check digit, every second digit is doubled: those with an odd number
    // of kept characters after them, so at the kept places of the same parity as the end.
    const std::vector<unsigned char>& sums =
        keptToEnd % 2 == 0 ? m_sumDoublingEven : m_sumDoublingOdd;
    const unsigned sum = static_cast<unsigned char>(sums[end] - sums[begin]);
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

#endif
