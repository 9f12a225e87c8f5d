#include "core/CardVerdict.h"

#include "core/CardCheck.h"
#include "core/IssuerTable.h"

CardVerdict EvaluateCard(std::string_view text) {
    const CardCheck check = CheckCard(text);
    if (!check.accepted) {
        return {kInvalidCardMessage, check.type, 0, 0};
    }
    const Issuer* issuer = FindIssuer(check.type); // an accepted number has a family
    return {issuer->validMessage, check.type, issuer->logoControlId, issuer->colourBitmapId};
}
