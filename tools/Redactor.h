// verinum-check --redact: copies a byte stream with the card numbers in it masked, each
// digit in the hidden middle of a card number (tools/CardRun.h) written as '*'. Lines mean
// nothing to it: it takes any bytes, in reads of any size, with memory that stays the same
// whatever the input holds; a number split between two reads is masked all the same.
#ifndef VERINUM_TOOLS_REDACTOR_H
#define VERINUM_TOOLS_REDACTOR_H

#include "core/VectorPath.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class Redactor {
public:
    // Reads the file descriptor with plain reads, which return what has arrived.
    explicit Redactor(int input, VectorPath path = BestVectorPath());

    // The next part of the output, valid until the next call: the bytes read so far that no
    // later byte can change, masked. The few digits of a run that more input may continue
    // into a card number are held back until it does or cannot; at the end of the input they
    // are masked as they stand and come as the last part. False once the input is used up,
    // or cannot be read; only a read error drops what was held back, as it may be a
    // number's head.
    bool Next(std::string_view& output);

    // The errno of the read that failed, or 0.
    int Error() const { return m_error; }

private:
    void FindRuns(std::size_t size);
    void Mask(bool atEnd);
    void Hide(std::size_t at) { m_hidden[at / 64] |= std::uint64_t{1} << at % 64; }

    int m_input;
    VectorPath m_path;
    std::vector<char> m_buffer;
    // Bit i set: the digit at m_buffer[i] is to be hidden.
    std::vector<std::uint64_t> m_hidden;
    std::size_t m_end = 0;  // end of the bytes read
    std::size_t m_held = 0; // the bytes from here to m_end are held back
    bool m_done = false;
    int m_error = 0;
};

#endif
