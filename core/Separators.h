// The characters users type between groups of digits. Only the hyphen and the plain blank:
// a tab or any other white space stays part of the number.
#ifndef VERINUM_CORE_SEPARATORS_H
#define VERINUM_CORE_SEPARATORS_H

inline constexpr char kSeparators[] = {'-', ' '};

constexpr bool IsSeparator(char c) {
    for (char separator : kSeparators) {
        if (c == separator) {
            return true;
        }
    }
    return false;
}

#endif
