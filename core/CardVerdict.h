// The outcome of one check, as the dialog applies it: the text for the result field and
// the logo to light, if any. Pure data, so the dialog's logic stays testable without a
// window.
#ifndef VERINUM_CORE_CARDVERDICT_H
#define VERINUM_CORE_CARDVERDICT_H

#include "core/CardCheck.h"
#include "core/CardType.h"

#include <string_view>

// The verdict for every number that is not valid, whether its checksum failed or its
// family is unknown: users are not told which test failed.
inline constexpr char kInvalidCardMessage[] = "Invalid Card Number";

struct CardVerdict {
    const char* message; // static text: kInvalidCardMessage or an issuer's valid message
    CardType cardType;   // the family of the text, whatever the verdict
    int logoControlId;   // 0 when no logo is lit
    int colourBitmapId;  // 0 when no logo is lit
};

// The verdict that a check gives: the one rule for which message a number gets, used by the
// dialog and by verinum-check alike. Accepted without a family is still invalid.
CardVerdict VerdictOf(CardCheck check);

// The verdict for the raw field text. Never allocates, whatever the length of the text.
CardVerdict EvaluateCard(std::string_view text);

#endif
