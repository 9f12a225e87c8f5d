// Counts the program's heap allocations through operator new, so that a test can prove a
// piece of code allocates nothing and a benchmark can report how many a check makes.
#ifndef VERINUM_TESTS_SUPPORT_COUNTINGNEW_H
#define VERINUM_TESTS_SUPPORT_COUNTINGNEW_H

#include <cstddef>

// Allocations made through operator new since the program started.
std::size_t AllocationCount();

#endif
