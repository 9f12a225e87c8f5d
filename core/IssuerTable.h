// What each card family shows when a number of that family is valid: the verdict text and
// which logo lights up with which bitmap. The dialog reads the logo list to grey them all.
#ifndef VERINUM_CORE_ISSUERTABLE_H
#define VERINUM_CORE_ISSUERTABLE_H

#include "core/CardType.h"

#include <array>

struct Issuer {
    CardType type;
    const char* validMessage;
    int logoControlId;  // 0 for a family without a logo (enRoute)
    int colourBitmapId; // 0 likewise
    int greyBitmapId;   // 0 likewise
};

// The row of a family, or null for CARD_UNKNOWN and any value outside the enumeration.
const Issuer* FindIssuer(CardType type);

struct LogoControl {
    int controlId;
    int greyBitmapId;
};

// Every logo control with its grey bitmap, in the order the number field greys them.
extern const std::array<LogoControl, 6> kLogoControls;

#endif
