// The vector path that a processor takes, from the extensions it reports: the shipped i686
// build runs the SSE2 routines on any processor that has SSE2, whatever else it lacks, the
// AVX2 ones where the processor and the system allow them, and the plain ones on a processor
// without SSE2.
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
        {"every extension but SSE2", {~unsigned{bit_SSE2}, ~0u, ~0u, ~0u}, VectorPath::kPlain},
        {"no CPUID", {0, 0}, VectorPath::kPlain},
    };
    for (const Processor& processor : kProcessors) {
        EXPECT_EQ(BestVectorPathFor(processor.features), processor.path) << processor.name;
    }
}

// AVX2 only where the processor has it with its bit counts, and the system saves its
// registers: a system that does not (Windows 7 before SP1) would fault on the first one.
TEST(VectorPath, TakesAvx2OnlyWhereTheSystemSavesItsRegisters) {
    constexpr unsigned kEcx = bit_SSE3 | bit_SSSE3 | bit_SSE4_1 | bit_SSE4_2 | bit_POPCNT |
                              bit_OSXSAVE | bit_AVX;
    constexpr unsigned kEbx = bit_AVX2 | bit_BMI | bit_BMI2;
    constexpr unsigned kSseAndAvxStates = 0x7; // x87, SSE and the upper AVX halves
    const Processor kProcessors[] = {
        {"AVX2, saved", {bit_SSE2, kEcx, kEbx, kSseAndAvxStates}, VectorPath::kAvx2},
        {"AVX2, the upper halves not saved", {bit_SSE2, kEcx, kEbx, 0x3}, VectorPath::kSse2},
        {"AVX2, no OSXSAVE", {bit_SSE2, kEcx & ~unsigned{bit_OSXSAVE}, kEbx, kSseAndAvxStates},
         VectorPath::kSse2},
        {"AVX without AVX2", {bit_SSE2, kEcx, bit_BMI | bit_BMI2, kSseAndAvxStates},
         VectorPath::kSse2},
        {"AVX2 without BMI2", {bit_SSE2, kEcx, bit_AVX2 | bit_BMI, kSseAndAvxStates},
         VectorPath::kSse2},
        {"AVX2 without POPCNT", {bit_SSE2, kEcx & ~unsigned{bit_POPCNT}, kEbx, kSseAndAvxStates},
         VectorPath::kSse2},
    };
    for (const Processor& processor : kProcessors) {
        EXPECT_EQ(BestVectorPathFor(processor.features), processor.path) << processor.name;
    }
}

} // namespace
