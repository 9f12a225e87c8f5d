/*
 * Asks the processor once, on the first call, and keeps that answer afterwards.
 */
#include "core/VectorPath.h"

VectorPath BestVectorPath() {
    static const VectorPath best =
        __builtin_cpu_supports("sse2") ? VectorPath::kSse2 : VectorPath::kPlain;
    return best;
}

const char* NameOf(VectorPath path) {
    return path == VectorPath::kSse2 ? "SSE2" : "none";
}
