#include "core/CardClassifier.h"

#include "core/LeadingInteger.h"

CardType GetCardType(std::string_view text) {
    return GetCardType(NormalizedNumber(text));
}

CardType GetCardType(const NormalizedNumber& number) {
    if (!number.Fits()) {
        return CARD_UNKNOWN; // longer than any family number
    }
    const std::string_view s = number.Text();
    const auto n = s.size();
    // Every rule tests the length first, so the prefixes below always exist.
    const auto startsWith = [s](std::string_view prefix) {
        return s.substr(0, prefix.size()) == prefix;
    };
    const auto leadingValueIn = [s](std::size_t count, int low, int high) {
        const int value = LeadingInteger(s.substr(0, count));
        return value >= low && value <= high;
    };

    // The rules exclude one another; they are still tried in their historical order.
    if (n == 15 && (startsWith("34") || startsWith("37"))) {
        return CARD_AMEX;
    }
    if (n == 14 && (leadingValueIn(3, 300, 305) || startsWith("36") || startsWith("38"))) {
        return CARD_DINERS;
    }
    if (n == 16 && startsWith("6011")) {
        return CARD_DISCOVER;
    }
    if (n == 15 && (startsWith("2014") || startsWith("2149"))) {
        return CARD_ENROUTE;
    }
    if ((n == 16 && startsWith("3")) || (n == 15 && (startsWith("2131") || startsWith("1800")))) {
        return CARD_JCB;
    }
    if (n == 16 && leadingValueIn(2, 51, 55)) {
        return CARD_MASTERCARD;
    }
    if ((n == 13 || n == 16) && startsWith("4")) {
        return CARD_VISA;
    }
    return CARD_UNKNOWN;
}
