// Checks the many numbers of one block of text, such as the lines of a file, at a cost per
// number near that of reading it. A number of up to 32 bytes is read as the 32 bytes that end
// where it ends, in two 16-byte vectors or, with AVX2, in one, and a few vector operations on
// them give its separators, its length, the place of every digit counted from the check
// digit, and so its mod-10 sum, with no loop over its bytes; then the family lookup, and a
// branch on the number only for the few heads whose first four digits leave the family open.
// Longer numbers, and those too near the block's start for the 32 bytes, are checked on their
// own, as every number is on a processor without 16-byte vector operations (see
// VectorPath.h).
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

    // What CheckCard gives for each of `count` numbers, stretches of `block`, into `checks`.
    // The numbers are checked in one loop, in which the work of several overlaps: the loop
    // over a block's lines would pay for a call per number as much as for its check.
    void Check(std::string_view block, const std::string_view* numbers, std::size_t count,
               CardCheck* checks) const;

private:
    VectorPath m_path;
};

#endif
