/*
 * Wraps the platform's read call and loops only while that fails with EINTR.
 */
#include "tools/ReadSome.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

long ReadSome(int input, char* buffer, std::size_t size) {
    // _read returns an int, which could not report a larger count; a bigger request just reads
    // less.
    const std::size_t chunk = std::min<std::size_t>(size, INT_MAX);
    for (;;) {
#ifdef _WIN32
        const long got = _read(input, buffer, static_cast<unsigned>(chunk));
#else
        const long got = static_cast<long>(read(input, buffer, chunk));
#endif
        if (got >= 0 || errno != EINTR)
            return got;
    }
}
