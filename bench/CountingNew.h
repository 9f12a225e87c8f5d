// Counts the benchmark program's heap allocations through operator new, so each benchmark
// can report how many a check makes.
#ifndef VERINUM_BENCH_COUNTINGNEW_H
#define VERINUM_BENCH_COUNTINGNEW_H

#include <cstddef>

// Allocations made through operator new since the program started.
std::size_t AllocationCount();

#endif
