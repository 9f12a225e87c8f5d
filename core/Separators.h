// The characters users type between groups of digits. Only the hyphen and the plain blank:
// a tab or any other white space stays part of the number.
#ifndef VERINUM_CORE_SEPARATORS_H
#define VERINUM_CORE_SEPARATORS_H

constexpr bool IsSeparator(char c) {
    return c == '-' || c == ' ';
}

#endif
