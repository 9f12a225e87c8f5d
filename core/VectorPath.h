// The vector instructions that the batch routines run on. Every processor that runs Windows 7
// or later has SSE2, but the shipped i686 build may not assume it: the vector routines are
// built for their extension whatever the build's baseline, and the path is chosen once, from
// what the processor reports. Without SSE2, each number is checked on its own. A routine
// that has no AVX2 form runs its SSE2 one on the AVX2 path.
#ifndef VERINUM_CORE_VECTORPATH_H
#define VERINUM_CORE_VECTORPATH_H

// Marks a function that uses SSE2, so that its intrinsics compile in any build.
#define VERINUM_SSE2 [[gnu::target("sse2")]]
// Marks a function that uses AVX2, with the bit counts that every such processor has.
#define VERINUM_AVX2 [[gnu::target("avx2,popcnt,bmi,bmi2")]]

// From the least to the most that a processor must have.
enum class VectorPath { kPlain, kSse2, kAvx2 };

// What a processor reports of its extensions: CPUID leaf 1's EDX and ECX, leaf 7's EBX, and
// the register states that the system saves (XCR0), each 0 where it cannot be read.
struct CpuFeatures {
    unsigned edx;
    unsigned ecx;
    unsigned extendedEbx = 0;
    unsigned savedStates = 0;
};

// The best path that a processor with these features runs. AVX2 needs the system to save
// the 256-bit registers too, as Windows does from 7 SP1 on; without that it would fault.
VectorPath BestVectorPathFor(CpuFeatures features);

// The best path that this processor runs.
VectorPath BestVectorPath();

// The extension the path uses, or "none".
const char* NameOf(VectorPath path);

#endif
