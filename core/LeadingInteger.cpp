#include "core/LeadingInteger.h"

#include <cstddef>

namespace {

// The white space of the "C" locale, spelled out so that no locale can widen it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int LeadingInteger(std::string_view prefix) {
    std::size_t i = 0;
    while (i < prefix.size() && IsSpace(prefix[i])) {
        ++i;
    }
    bool negative = false;
    if (i < prefix.size() && (prefix[i] == '+' || prefix[i] == '-')) {
        negative = prefix[i] == '-';
        ++i;
    }
    int value = 0;
    for (; i < prefix.size() && IsDigit(prefix[i]); ++i) {
        value = value * 10 + (prefix[i] - '0');
    }
    return negative ? -value : value;
}
