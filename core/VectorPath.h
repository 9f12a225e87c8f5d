// The vector instructions that the batch routines run on. Every processor that runs Windows 7
// or later has SSE2, but the shipped i686 build may not assume it: the vector routines are
// built for their extension whatever the build's baseline, and the path is chosen once, from
// what the processor reports. Without the extension, each number is checked on its own.
#ifndef VERINUM_CORE_VECTORPATH_H
#define VERINUM_CORE_VECTORPATH_H

// Marks a function that uses SSE2, so that its intrinsics compile in any build.
#define VERINUM_SSE2 [[gnu::target("sse2")]]

enum class VectorPath { kPlain, kSse2 };

// What a processor reports of its extensions: CPUID leaf 1's EDX and ECX, both 0 on one
// without CPUID.
struct CpuFeatures {
    unsigned edx;
    unsigned ecx;
};

// The best path that a processor with these features runs: SSE2 alone decides.
VectorPath BestVectorPathFor(CpuFeatures features);

// The best path that this processor runs.
VectorPath BestVectorPath();

// The extension the path uses, or "none".
const char* NameOf(VectorPath path);

#endif
