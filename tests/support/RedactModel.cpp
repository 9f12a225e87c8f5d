/*
 * Masks the middle of digit sequences that pass the mod-10 check, leaving the rest of the text and
 * its length as they were. The text is cut into runs, each a list of digit groups joined by single
 * separators, and each stretch of neighbouring groups with 13 to 19 digits is tested. Digits are
 * read from the untouched input and stars go to a copy, so overlapping stretches do not disturb
 * each other.
 */
#include "tests/support/RedactModel.h"

#include <cstddef>
#include <vector>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c) {
    return c == ' ' || c == '-';
}

// The mod-10 check as a person works it: every second digit from the right doubled, the
// digits of each product added.
bool PassesMod10(const std::string& digits) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For "18" the 8 counts as it is and the 1 doubles to 2, giving 10, which passes.
        int digit = digits[digits.size() - 1 - i] - '0';
        if (i % 2 == 1) {
            digit *= 2;
            digit = digit / 10 + digit % 10;
        }
        sum += digit;
    }
    return sum % 10 == 0;
}

} // namespace

std::string RedactedByModel(const std::string& text) {
    std::string out = text;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!IsDigit(text[at])) {
            ++at;
            continue;
        }
        // One run, as its groups, each the places of its digits in the text.
        std::vector<std::vector<std::size_t>> groups;
        for (;;) {
            std::vector<std::size_t> group;
            while (at < text.size() && IsDigit(text[at])) {
                group.push_back(at++);
            }
            groups.push_back(group);
            // One separator with a digit right after it continues the run; two spaces in a row, or
            // a separator at the end of the text, end it.
            if (at + 1 < text.size() && IsSeparator(text[at]) && IsDigit(text[at + 1])) {
                ++at;
                continue;
            }
            break;
        }
        for (std::size_t first = 0; first < groups.size(); ++first) {
            std::vector<std::size_t> places;
            for (std::size_t last = first; last < groups.size(); ++last) {
                places.insert(places.end(), groups[last].begin(), groups[last].end());
                // More groups can only make the stretch longer, so the search stops here, whereas
                // a short or failing stretch may still pass with the next group added.
                if (places.size() > 19) {
                    break;
                }
                std::string digits;
                for (std::size_t place : places) {
                    digits += text[place];
                }
                if (places.size() < 13 || !PassesMod10(digits)) {
                    continue;
                }
                // With 16 digits, places 6 to 11 are starred; with 13, places 0 to 8. The last
                // four stay readable in both cases.
                const std::size_t shownHead = places.size() >= 14 ? 6 : 0;
                for (std::size_t k = shownHead; k + 4 < places.size(); ++k) {
                    out[places[k]] = '*';
                }
            }
        }
    }
    return out;
}
