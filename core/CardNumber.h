// Whether the text of the number field can be a card number at all: separators removed,
// first character screened, length bounded, mod-10 checksum.
#ifndef VERINUM_CORE_CARDNUMBER_H
#define VERINUM_CORE_CARDNUMBER_H

#include "core/NormalizedNumber.h"

#include <string>
#include <string_view>

// The text with every "-" and every " " removed; all other characters keep their order.
std::string NormalizeCardNumber(std::string_view text);

// 1 when the raw field text passes every test, 0 otherwise. Never allocates, whatever the
// length of the text.
int ValidateCardNumber(std::string_view text);

// The same test on a number already scanned, for callers that run several checks on one
// text.
int ValidateCardNumber(const NormalizedNumber& number);

#endif
