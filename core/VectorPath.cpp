#include "core/VectorPath.h"

#include <cpuid.h>

VectorPath BestVectorPathFor(CpuFeatures features) {
    return features.edx & bit_SSE2 ? VectorPath::kSse2 : VectorPath::kPlain;
}

VectorPath BestVectorPath() {
    static const VectorPath best = [] {
        CpuFeatures features{0, 0};
        unsigned eax = 0;
        unsigned ebx = 0;
        __get_cpuid(1, &eax, &ebx, &features.ecx, &features.edx);
        return BestVectorPathFor(features);
    }();
    return best;
}

const char* NameOf(VectorPath path) {
    return path == VectorPath::kSse2 ? "SSE2" : "none";
}
