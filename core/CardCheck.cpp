#include "core/CardCheck.h"

#include "core/FamilyLookup.h"
#include "core/IssuerTable.h"
#include "core/Luhn.h"
#include "core/NormalizedNumber.h"
#include "core/RejectedLeadingCharacters.h"

CardCheck CheckCard(std::string_view text) {
    // One scan serves both tests; each still sees exactly what it would see on its own.
    const NormalizedNumber number(text);
    const std::string_view s = number.Text();
    const CardType type = number.Fits() && s.size() >= kShortestFamilyNumber
                              ? FamilyOf(s.size(), s.data())
                              : CARD_UNKNOWN;
    // A family without the mod-10 check (enRoute) is accepted without the first-character
    // screen too, which none of its prefixes could fail. A number with a family fits and is
    // long enough, so of ValidateCardNumber's tests only the screen and the checksum are left.
    const bool unchecked = (kFamiliesWithoutModTen >> type & 1) != 0;
    const bool accepted = unchecked || (type != CARD_UNKNOWN &&
                                        !IsRejectedLeadingCharacter(s.front()) && PassesLuhn(s));
    return {type, accepted};
}
