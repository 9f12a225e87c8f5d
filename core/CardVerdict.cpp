#include "core/CardVerdict.h"

#include "core/CardClassifier.h"
#include "core/CardNumber.h"
#include "core/IssuerTable.h"

CardVerdict EvaluateCard(std::string_view text) {
    // One scan serves both tests; each still sees exactly what it would see on its own.
    const NormalizedNumber number(text);
    const int valid = ValidateCardNumber(number);
    const CardType type = GetCardType(number);
    const Issuer* issuer = FindIssuer(type);
    // enRoute numbers have always been accepted without their checksum (and so without the
    // first-character screen, which no enRoute prefix could fail).
    const bool accepted = issuer != nullptr && (type == CARD_ENROUTE || valid == 1);
    if (!accepted) {
        return {kInvalidCardMessage, type, 0, 0};
    }
    return {issuer->validMessage, type, issuer->logoControlId, issuer->colourBitmapId};
}
