#include "core/CardNumber.h"

#include "core/IssuerRanges.h"
#include "core/Luhn.h"
#include "core/RejectedLeadingCharacters.h"
#include "core/Separators.h"

std::string NormalizeCardNumber(std::string_view text) {
    std::string normalized;
    normalized.reserve(text.size());
    for (char c : text) {
        if (!IsSeparator(c)) {
            normalized += c;
        }
    }
    return normalized;
}

int ValidateCardNumber(std::string_view text) {
    // Works on a bounded copy rather than NormalizeCardNumber's string, so that a check
    // stays off the heap. The answer is the same: text longer than the copy is rejected.
    return ValidateCardNumber(NormalizedNumber(text));
}

int ValidateCardNumber(const NormalizedNumber& number) {
    const std::string_view s = number.Text();
    if (!s.empty() && IsRejectedLeadingCharacter(s.front())) {
        return 0;
    }
    if (!number.Fits() || s.size() < kShortestFamilyNumber) {
        return 0;
    }
    return PassesLuhn(s) ? 1 : 0;
}
