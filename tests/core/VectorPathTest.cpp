// The vector path that a processor takes, from the extensions it reports: the shipped i686
// build runs the SSE2 routines on any processor that has SSE2, whatever else it lacks, and
// the plain ones on a processor without it.
#include "core/VectorPath.h"

#include <gtest/gtest.h>

#include <cpuid.h>

namespace {

struct Processor {
    const char* name;
    CpuFeatures features;
    VectorPath path;
};

TEST(VectorPath, FollowsSse2Alone) {
    const Processor kProcessors[] = {
        {"SSE2 and nothing newer", {bit_SSE2, 0}, VectorPath::kSse2},
        {"SSE2 to SSE4.2",
         {bit_SSE | bit_SSE2, bit_SSE3 | bit_SSSE3 | bit_SSE4_1 | bit_SSE4_2},
         VectorPath::kSse2},
        {"every extension but SSE2", {~unsigned{bit_SSE2}, ~0u}, VectorPath::kPlain},
        {"no CPUID", {0, 0}, VectorPath::kPlain},
    };
    for (const Processor& processor : kProcessors) {
        EXPECT_EQ(BestVectorPathFor(processor.features), processor.path) << processor.name;
    }
}

} // namespace
