// The card numbers in one run of digits, as verinum-check --redact finds them in free text.
// A run is digits with single blanks or dashes between digits; its groups are the digits
// between separators. A card number is a stretch of whole consecutive groups of one run with
// 13 to 19 digits in all that passes the mod-10 check, whatever its prefix: a log filter that
// trusted the family table would let through the cards of networks that it does not know.
// Its hidden middle is every digit but the first six and the last four (with fewer than 14
// digits, every digit but the last four), as --mask shows a number.
#ifndef VERINUM_TOOLS_CARDRUN_H
#define VERINUM_TOOLS_CARDRUN_H

#include <cstddef>
#include <string_view>

namespace card_run {

constexpr std::size_t kShortest = 13;
constexpr std::size_t kLongest = 19;
constexpr std::size_t kShortestShownHead = 14;
constexpr std::size_t kShownHead = 6;
constexpr std::size_t kShownTail = 4;

constexpr bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

struct Group {
    std::size_t start; // offset in the run
    std::size_t size;  // digits
};

// Calls hide(offset) for each digit of the card number made of groups[first, last], which
// holds `digits` digits, that stands in its hidden middle.
template <typename Hide>
void HideMiddle(const Group* groups, std::size_t first, std::size_t last, std::size_t digits,
                Hide& hide) {
    const std::size_t head = digits >= kShortestShownHead ? kShownHead : 0;
    std::size_t place = 0;
    for (std::size_t g = first; g <= last; ++g) {
        for (std::size_t k = 0; k < groups[g].size; ++k, ++place) {
            if (place >= head && place + kShownTail < digits) {
                hide(groups[g].start + k);
            }
        }
    }
}

} // namespace card_run

// Calls hide(offset) for every digit of `run` that stands in the hidden middle of at least
// one of its card numbers, possibly more than once. `run` begins and ends with a digit and
// holds only digits and single separators between them. Each group is read a bounded number
// of times, so a run of any length costs time in proportion to it and no memory.
template <typename Hide> void ForEachHiddenDigit(std::string_view run, Hide&& hide) {
    using namespace card_run;
    // The latest groups, oldest first: those that a card number ending with the newest group
    // may hold, at most kLongest digits together.
    Group window[kLongest];
    std::size_t count = 0;
    std::size_t windowDigits = 0;
    for (std::size_t at = 0; at < run.size();) {
        std::size_t end = at;
        while (end < run.size() && IsDigit(run[end])) {
            ++end;
        }
        const Group group{at, end - at};
        at = end + 1; // past the separator
        if (group.size > kLongest) {
            // A long id: no card number holds it, nor reaches across it.
            count = 0;
            windowDigits = 0;
            continue;
        }
        while (windowDigits + group.size > kLongest) {
            windowDigits -= window[0].size;
            for (std::size_t g = 1; g < count; ++g) {
                window[g - 1] = window[g];
            }
            --count;
        }
        window[count++] = group;
        windowDigits += group.size;
        // Each stretch of whole groups that ends with the new one, the mod-10 sum taken from
        // the right as each older group joins it.
        unsigned sum = 0;
        std::size_t digits = 0;
        for (std::size_t first = count; first-- > 0;) {
            for (std::size_t k = window[first].size; k-- > 0; ++digits) {
                const unsigned digit = static_cast<unsigned>(run[window[first].start + k] - '0');
                sum += digits % 2 == 0 ? digit : digit * 2 - (digit >= 5 ? 9 : 0);
            }
            if (digits >= kShortest && sum % 10 == 0) {
                HideMiddle(window, first, count - 1, digits, hide);
            }
        }
    }
}

#endif
