// What a verdict rests on: the family of the text and whether the text is accepted as a
// valid card of that family. EvaluateCard turns it into the dialog's verdict; verinum-check
// prints it.
#ifndef VERINUM_CORE_CARDCHECK_H
#define VERINUM_CORE_CARDCHECK_H

#include "core/CardType.h"

#include <string_view>

struct CardCheck {
    CardType type; // what GetCardType gives for the text
    bool accepted; // of a family without the mod-10 check (enRoute), or one with a family that
                   // passes ValidateCardNumber
};

// The check of the raw field text. Never allocates, whatever the length of the text.
CardCheck CheckCard(std::string_view text);

#endif
