#include "core/CardCheck.h"

#include "core/FamilyRules.h"
#include "core/Luhn.h"
#include "core/NormalizedNumber.h"
#include "core/RejectedLeadingCharacters.h"

CardCheck CheckCard(std::string_view text) {
    // One scan serves both tests; each still sees exactly what it would see on its own.
    const NormalizedNumber number(text);
    const std::string_view s = number.Text();
    const CardType type = number.Fits() && s.size() >= kShortestFamilyNumber
                              ? FamilyOf(s.size(), HeadOf(s.data()))
                              : CARD_UNKNOWN;
    // enRoute numbers have always been accepted without their checksum (and so without the
    // first-character screen, which no enRoute prefix could fail). A number with a family
    // fits and is long enough, so of ValidateCardNumber's tests only the screen and the
    // checksum are left.
    const bool accepted =
        type == CARD_ENROUTE ||
        (type != CARD_UNKNOWN && !IsRejectedLeadingCharacter(s.front()) && PassesLuhn(s));
    return {type, accepted};
}
