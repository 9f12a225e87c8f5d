// Names the card family of a number from its length and leading digits, by the issuer table.
// Knows nothing of the checksum: a number with a wrong check digit still has a family.
#ifndef VERINUM_CORE_CARDCLASSIFIER_H
#define VERINUM_CORE_CARDCLASSIFIER_H

#include "core/CardType.h"
#include "core/NormalizedNumber.h"

#include <string_view>

// The family of the raw field text (separators included), or CARD_UNKNOWN. Never
// allocates, whatever the length of the text.
CardType GetCardType(std::string_view text);

// The same on a number already scanned, for callers that run several checks on one text.
CardType GetCardType(const NormalizedNumber& number);

#endif
