#include "tools/NumberField.h"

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

// A screen without a branch per byte, which lets the compiler take many bytes at once: it
// also passes a few control bytes that need no escape, which the exact test then keeps.
bool MayNeedEscape(std::string_view number) {
    bool found = false;
    for (const char c : number) {
        found |= (static_cast<unsigned char>(c) <= '\r') | (c == '\\');
    }
    return found;
}

} // namespace

NumberField::NumberField(std::string_view number, bool mask) : m_left(number) {
    std::size_t digits = 0;
    if (mask) {
        for (const char c : number) {
            digits += IsDigit(c);
        }
    }
    m_hiddenBegin = digits >= kShortestShownHead ? kShownHead : 0;
    m_hiddenEnd = digits > kShownTail ? digits - kShownTail : 0;
    m_verbatim = m_hiddenBegin >= m_hiddenEnd && !MayNeedEscape(number);
}

char* NumberField::Write(std::size_t count, char* out) {
    for (const char c : m_left.substr(0, count)) {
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
    m_left.remove_prefix(count);
    return out;
}
