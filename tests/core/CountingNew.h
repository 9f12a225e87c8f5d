// Counts the program's heap allocations through operator new, so a test can prove that a
// piece of code allocates nothing.
#ifndef VERINUM_TESTS_CORE_COUNTINGNEW_H
#define VERINUM_TESTS_CORE_COUNTINGNEW_H

#include <cstddef>

// Allocations made through operator new since the program started.
std::size_t AllocationCount();

#endif
