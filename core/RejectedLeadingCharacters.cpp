#include "core/RejectedLeadingCharacters.h"

#include <array>
#include <cstddef>

namespace {

// Kept exactly as the product has always listed it: the capitals end "WXZYZ", so Z appears
// twice. The duplicate is harmless and every capital is still present.
constexpr char kRejected[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXZYZ"
                             "!@#$%^&*()~`|?/><.,:{};'[]";
static_assert(sizeof kRejected - 1 == 79, "the list has 79 characters");

constexpr std::array<bool, 256> MakeRejectedTable() {
    std::array<bool, 256> table{};
    for (std::size_t i = 0; i + 1 < sizeof kRejected; ++i) {
        table[static_cast<unsigned char>(kRejected[i])] = true;
    }
    return table;
}

} // namespace

const std::array<bool, 256> kRejectedLeadingCharacters = MakeRejectedTable();
