#include "core/VectorPath.h"

#include <cpuid.h>
#include <immintrin.h>

namespace {

// XCR0's bits for the SSE and the upper AVX halves of the vector registers.
constexpr unsigned kSseAndAvxStates = 0x6;

// The extensions that the AVX2 routines are built for.
constexpr unsigned kAvx2Ecx = bit_AVX | bit_OSXSAVE | bit_POPCNT;
constexpr unsigned kAvx2ExtendedEbx = bit_AVX2 | bit_BMI | bit_BMI2;

// XCR0, which only a processor that reports OSXSAVE lets be read.
[[gnu::target("xsave")]] unsigned SavedStates() {
    return static_cast<unsigned>(_xgetbv(0));
}

} // namespace

VectorPath BestVectorPathFor(CpuFeatures features) {
    if ((features.edx & bit_SSE2) == 0) {
        return VectorPath::kPlain;
    }
    const bool avx2 = (features.ecx & kAvx2Ecx) == kAvx2Ecx &&
                      (features.extendedEbx & kAvx2ExtendedEbx) == kAvx2ExtendedEbx &&
                      (features.savedStates & kSseAndAvxStates) == kSseAndAvxStates;
    return avx2 ? VectorPath::kAvx2 : VectorPath::kSse2;
}

VectorPath BestVectorPath() {
    static const VectorPath best = [] {
        CpuFeatures features{0, 0};
        unsigned eax = 0;
        unsigned ebx = 0;
        __get_cpuid(1, &eax, &ebx, &features.ecx, &features.edx);
        unsigned ecx = 0;
        unsigned edx = 0;
        __get_cpuid_count(7, 0, &eax, &features.extendedEbx, &ecx, &edx);
        if (features.ecx & bit_OSXSAVE) {
            features.savedStates = SavedStates();
        }
        return BestVectorPathFor(features);
    }();
    return best;
}

const char* NameOf(VectorPath path) {
    switch (path) {
    case VectorPath::kAvx2:
        return "AVX2";
    case VectorPath::kSse2:
        return "SSE2";
    case VectorPath::kPlain:
        break;
    }
    return "none";
}
