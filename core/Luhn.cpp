#include "core/Luhn.h"

#include <array>
#include <cstddef>

namespace {

// What a character adds to the sum in either place, for every byte value, so that the
// sum needs no test per character: a digit's value, or its double with 9 taken off a
// two-digit product; anything else adds 0.
struct Weights {
    std::array<unsigned char, 256> plain{};
    std::array<unsigned char, 256> doubled{};
};

constexpr Weights MakeWeights() {
    Weights weights;
    for (int digit = 0; digit <= 9; ++digit) {
        const std::size_t c = static_cast<std::size_t>('0' + digit);
        weights.plain[c] = static_cast<unsigned char>(digit);
        weights.doubled[c] = static_cast<unsigned char>(digit * 2 > 9 ? digit * 2 - 9 : digit * 2);
    }
    return weights;
}

constexpr Weights kWeights = MakeWeights();

unsigned Plain(char c) {
    return kWeights.plain[static_cast<unsigned char>(c)];
}
unsigned Doubled(char c) {
    return kWeights.doubled[static_cast<unsigned char>(c)];
}

} // namespace

bool PassesLuhn(std::string_view number) {
    // Counting from the check digit at the right-hand end, every second digit is doubled:
    // take the places in pairs from the right, then the odd one left at the front, if any.
    unsigned total = 0;
    std::size_t i = number.size();
    for (; i >= 2; i -= 2) {
        total += Plain(number[i - 1]) + Doubled(number[i - 2]);
    }
    if (i == 1) {
        total += Plain(number[0]);
    }
    return total % 10 == 0;
}
