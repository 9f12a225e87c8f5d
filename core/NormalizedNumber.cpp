#include "core/NormalizedNumber.h"

#include "core/Separators.h"

#include <array>

namespace {

// 1 for every byte that stays in the number, 0 for a separator: the scan then advances
// by a table entry instead of comparing each character twice.
constexpr std::array<unsigned char, 256> MakeKeptTable() {
    std::array<unsigned char, 256> kept{};
    for (std::size_t c = 0; c < kept.size(); ++c) {
        kept[c] = IsSeparator(static_cast<char>(c)) ? 0 : 1;
    }
    return kept;
}

constexpr std::array<unsigned char, 256> kKept = MakeKeptTable();

} // namespace

NormalizedNumber::NormalizedNumber(std::string_view text) {
    // The length is kept in a local: a member could be aliased by the character stores, and
    // reloading it each time would double the cost of the scan.
    std::size_t length = 0;
    const char* c = text.data();
    const char* const end = c + text.size();
    // Store first and advance only for a kept character: no branch on the character, so the
    // blanks and hyphens of a grouped number cost no mispredictions. Four characters a round
    // and one test of the length; the spare slots take what a round stores past the limit.
    const auto keep = [this, &length](char at) {
        m_chars[length] = at;
        length += kKept[static_cast<unsigned char>(at)];
    };
    for (; end - c >= 4 && length <= kMaxLength; c += 4) {
        keep(c[0]);
        keep(c[1]);
        keep(c[2]);
        keep(c[3]);
    }
    for (; c != end && length <= kMaxLength; ++c) {
        keep(*c);
    }
    // One character past the limit settles every check; the rest cannot matter.
    m_tooLong = length > kMaxLength;
    m_length = m_tooLong ? kMaxLength : length;
}
