// One read of standard input or any other file descriptor, as verinum-check reads: what has
// arrived, so that a person at a terminal is answered at once while a pipe or a file still
// comes in big blocks.
#ifndef VERINUM_TOOLS_READSOME_H
#define VERINUM_TOOLS_READSOME_H

#include <cstddef>

// Reads at most `size` bytes: returns how many arrived, 0 at the end of the input, or -1 on
// an error, with errno set. An interrupted read is tried again.
long ReadSome(int input, char* buffer, std::size_t size);

#endif
