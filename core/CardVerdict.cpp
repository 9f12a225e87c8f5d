#include "core/CardVerdict.h"

#include "core/CardCheck.h"
#include "core/IssuerTable.h"

CardVerdict VerdictOf(CardCheck check) {
    // Every check has a verdict, even one that no number gives (accepted without a family),
    // so that verinum-check can make its texts for every pair ahead of the numbers.
    const Issuer* issuer = check.accepted ? FindIssuer(check.type) : nullptr;
    if (issuer == nullptr) {
        return {kInvalidCardMessage, check.type, 0, 0};
    }
    return {issuer->validMessage, check.type, issuer->logoControlId, issuer->colourBitmapId};
}

CardVerdict EvaluateCard(std::string_view text) {
    return VerdictOf(CheckCard(text));
}
