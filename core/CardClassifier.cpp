#include "core/CardClassifier.h"

#include "core/FamilyLookup.h"

CardType GetCardType(std::string_view text) {
    return GetCardType(NormalizedNumber(text));
}

CardType GetCardType(const NormalizedNumber& number) {
    const std::string_view s = number.Text();
    if (!number.Fits() || s.size() < kShortestFamilyNumber) {
        return CARD_UNKNOWN; // no family has numbers of that length
    }
    return FamilyOf(s.size(), s.data());
}
