#include "tests/ui/support/FreeWatch.h"

#include <cstdlib>
#include <new>

namespace {
const void* g_watched = nullptr;
bool g_freed = false;

void NoteFree(void* memory) {
    if (memory && memory == g_watched)
        g_freed = true;
}
} // namespace

void WatchFree(const void* object) {
    g_watched = object;
    g_freed = false;
}

bool WatchedWasFreed() {
    return g_freed;
}

// The runtime's operator new takes its memory from malloc, as its delete gives it back.
void operator delete(void* memory) noexcept {
    NoteFree(memory);
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    NoteFree(memory);
    std::free(memory);
}
