#include "core/RejectedLeadingCharacters.h"

#include <array>
#include <cstddef>

namespace {

// Kept exactly as the product has always listed it: the capitals end "WXZYZ", so Z appears
// twice. The duplicate is harmless and every capital is still present.
constexpr char kRejected[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXZYZ"
                             "!@#$%^&*()~`|?/><.,:{};'[]";
static_assert(sizeof kRejected - 1 == 79, "the list has 79 characters");

// One entry per byte value, so the screen costs one load rather than a search.
constexpr std::array<bool, 256> MakeRejectedTable() {
    std::array<bool, 256> table{};
    for (std::size_t i = 0; i + 1 < sizeof kRejected; ++i) {
        table[static_cast<unsigned char>(kRejected[i])] = true;
    }
    return table;
}

constexpr std::array<bool, 256> kRejectedTable = MakeRejectedTable();

} // namespace

bool IsRejectedLeadingCharacter(char c) {
    return kRejectedTable[static_cast<unsigned char>(c)];
}
