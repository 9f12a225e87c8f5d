#include "tools/NumberField.h"

#include <algorithm>

namespace {

// The shortest card number of the payment industry's rule, and the digits it lets a log show.
constexpr std::size_t kShortestShownHead = 14;
constexpr std::size_t kShownHead = 6;
constexpr std::size_t kShownTail = 4;

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// What follows the backslash for each byte that is escaped, or 0.
char EscapeOf(char c) {
    switch (c) {
    case '\t':
        return 't';
    case '\r':
        return 'r';
    case '\n':
        return 'n';
    case '\\':
        return '\\';
    default:
        return 0;
    }
}

} // namespace

NumberField::NumberField(std::string_view number, bool mask) : m_left(number) {
    // One pass without a branch per byte, which lets the compiler take many bytes at once.
    // The screen for bytes to escape also passes a few control bytes that need none; the
    // exact test in Write keeps them as they are.
    std::size_t digits = 0;
    bool escapes = false;
    for (const char c : number) {
        digits += IsDigit(c);
        escapes |= (static_cast<unsigned char>(c) <= '\r') | (c == '\\');
    }
    if (!mask) {
        digits = 0;
    }
    m_hiddenBegin = digits >= kShortestShownHead ? kShownHead : 0;
    m_hiddenEnd = std::max(m_hiddenBegin, digits > kShownTail ? digits - kShownTail : 0);
    m_escapes = escapes;
    m_verbatim = m_hiddenBegin == m_hiddenEnd && !m_escapes;
}

char* NumberField::Write(std::size_t count, char* out) {
    const std::string_view part = m_left.substr(0, count);
    m_left.remove_prefix(count);
    if (!m_escapes) {
        // No branch on the bytes, which a batch holds in no order the processor could guess;
        // and the place in a local, which the bytes written could otherwise alias.
        const std::size_t hiddenCount = m_hiddenEnd - m_hiddenBegin;
        std::size_t place = m_digit - m_hiddenBegin;
        for (std::size_t i = 0; i < part.size(); ++i) {
            const char c = part[i];
            const bool digit = IsDigit(c);
            out[i] = (digit & (place < hiddenCount)) ? '*' : c;
            place += digit;
        }
        m_digit = place + m_hiddenBegin;
        return out + part.size();
    }
    for (const char c : part) {
        const bool digit = IsDigit(c);
        const bool hidden = digit && m_digit >= m_hiddenBegin && m_digit < m_hiddenEnd;
        m_digit += digit;
        const char escape = EscapeOf(c);
        if (escape != 0) {
            *out++ = '\\';
            *out++ = escape;
        } else {
            *out++ = hidden ? '*' : c;
        }
    }
    return out;
}
