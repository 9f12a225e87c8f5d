#include "core/CardCheck.h"

#include "core/CardNumber.h"
#include "core/FamilyRules.h"
#include "core/NormalizedNumber.h"

namespace {

// No family has shorter numbers, so a shorter text needs no head.
constexpr std::size_t kShortestFamilyNumber = 13;

} // namespace

CardCheck CheckCard(std::string_view text) {
    // One scan serves both tests; each still sees exactly what it would see on its own.
    const NormalizedNumber number(text);
    const std::string_view s = number.Text();
    const CardType type = number.Fits() && s.size() >= kShortestFamilyNumber
                              ? FamilyOf(s.size(), HeadOf(s.data()))
                              : CARD_UNKNOWN;
    // enRoute numbers have always been accepted without their checksum (and so without the
    // first-character screen, which no enRoute prefix could fail).
    const bool accepted =
        type == CARD_ENROUTE || (type != CARD_UNKNOWN && ValidateCardNumber(number) == 1);
    return {type, accepted};
}
