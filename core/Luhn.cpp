#include "core/Luhn.h"

namespace {

int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// A doubled digit with 9 taken off when the product has two digits.
constexpr int kDoubled[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

} // namespace

bool PassesLuhn(std::string_view number) {
    // Counting from the check digit at the right-hand end, every second digit is doubled.
    int total = 0;
    bool doubled = false;
    for (auto it = number.rbegin(); it != number.rend(); ++it) {
        int value = DigitValue(*it);
        total += doubled ? kDoubled[value] : value;
        doubled = !doubled;
    }
    return total % 10 == 0;
}
