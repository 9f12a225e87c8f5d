// Checks the many numbers of one block of text, such as the lines of a file, at a cost per
// byte near that of reading it. One pass over the block with 16-byte vector operations keeps
// running totals for every byte: how many characters besides separators came before it, and
// the mod-10 sums in both places a digit can stand. The check of any stretch of the block is
// then a few subtractions and a table of family patterns, with no loop and no branch on the
// number. Where the processor has no 16-byte vector operations, each number is checked on
// its own.
#ifndef VERINUM_CORE_CARDBATCH_H
#define VERINUM_CORE_CARDBATCH_H

#include "core/CardCheck.h"

#include <cstddef>
#include <string_view>
#include <vector>

class CardBatch {
public:
    // Most bytes of one block scanned, so that the totals take little memory; a number beyond
    // them is checked on its own.
    static constexpr std::size_t kMaxScanned = 1 << 18;

    // Takes the block whose numbers are checked next; its bytes must stay in place until
    // then.
    void Start(std::string_view block);

    // What CheckCard gives for `number`, a stretch of the block. The block is scanned a few
    // KiB ahead of the numbers checked, so that its totals are still at hand when read.
    CardCheck Check(std::string_view number);

private:
    void ScanThrough(std::size_t end);

    std::string_view m_block; // its first kMaxScanned bytes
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

#endif
