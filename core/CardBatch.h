// Checks the many numbers of one block of text, such as the lines of a file, at a cost per
// number near that of reading it. A number of up to 32 bytes is read as the 32 bytes that end
// where it ends, in two 16-byte vectors or, with AVX2, in one, and a few vector operations on
// them give its separators, its length, the place of every digit counted from the check
// digit, and so its mod-10 sum, with no loop over its bytes; then the family lookup, and a branch on the number only for
// the few heads whose first four digits leave the family open. Longer numbers, and those too
// near the block's start for the 32 bytes, are checked on their own, as every number is on a
// processor without 16-byte vector operations (see VectorPath.h).
#ifndef VERINUM_CORE_CARDBATCH_H
#define VERINUM_CORE_CARDBATCH_H

#include "core/CardCheck.h"
#include "core/IssuerRanges.h"
#include "core/VectorPath.h"

#include <cstddef>
#include <string_view>

class CardBatch {
public:
    explicit CardBatch(VectorPath path = BestVectorPath()) : m_path(path) {}

    // Takes the block whose numbers are checked next; its bytes must stay in place until
    // then.
    void Start(std::string_view block);

    // What CheckCard gives for `number`, a stretch of the block. Inline, as the loop over a
    // block's lines pays for a call as much as for the check.
    CardCheck Check(std::string_view number);

    // The bytes read for a number: all of its own, and before them some of the block's.
    static constexpr std::size_t kWindow = 32;

private:

    // For a number of kShortestFamilyNumber to kWindow bytes of which the kWindow bytes up to
    // its end are readable: the same work in 16-byte halves, or at once in 32 bytes.
    VERINUM_SSE2 static CardCheck CheckWindowSse2(std::string_view number);
    VERINUM_AVX2 static CardCheck CheckWindowAvx2(std::string_view number);

    VectorPath m_path;
    // None on the plain path, so that every number lies beyond it and is checked on its own.
    std::string_view m_block;
};

[[gnu::always_inline]] inline CardCheck CardBatch::Check(std::string_view number) {
    if (number.size() < kShortestFamilyNumber) {
        return {CARD_UNKNOWN, false};
    }
    const std::size_t end =
        static_cast<std::size_t>(number.data() - m_block.data()) + number.size();
    if (number.size() > kWindow || end > m_block.size() || end < kWindow) {
        return CheckCard(number);
    }
    return m_path == VectorPath::kAvx2 ? CheckWindowAvx2(number) : CheckWindowSse2(number);
}

#endif
