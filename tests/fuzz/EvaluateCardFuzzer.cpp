// Feeds arbitrary bytes to the check and stops at the first verdict that breaks one of the
// promises the dialog relies on.
#include "core/CardBatch.h"
#include "core/CardClassifier.h"
#include "core/CardNumber.h"
#include "core/CardVerdict.h"
#include "core/IssuerTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CardVerdict verdict = EvaluateCard(text);
    const CardType type = GetCardType(text);

    // The verdict names the family of the same text.
    Require(verdict.cardType == type);

    // The message is the invalid one with no logo, or the family's own row of the table.
    const Issuer* issuer = FindIssuer(type);
    if (verdict.message == kInvalidCardMessage) {
        Require(verdict.logoControlId == 0 && verdict.colourBitmapId == 0);
        Require(type != CARD_ENROUTE);
    } else {
        Require(issuer != nullptr && verdict.message == issuer->validMessage);
        Require(verdict.logoControlId == issuer->logoControlId);
        Require(verdict.colourBitmapId == issuer->colourBitmapId);
        Require(type == CARD_ENROUTE || ValidateCardNumber(text) == 1);
    }

    // Accepted exactly when the two tests say so.
    const bool accepted = verdict.message != kInvalidCardMessage;
    Require(accepted ==
            (type == CARD_ENROUTE || (type != CARD_UNKNOWN && ValidateCardNumber(text) == 1)));

    // The batch check of the same bytes, as the only number of a block and as the last line
    // of one after a line long enough for the vector path to read before the number, agrees
    // with the single check.
    static const CardBatch batch;
    const std::string block = std::string(32, '7') + "\n" + std::string(text);
    for (std::string_view scanned : {text, std::string_view(block)}) {
        const std::string_view number = scanned.substr(scanned.size() - size);
        CardCheck batched{};
        batch.Check(scanned, &number, 1, &batched);
        Require(batched.type == type && batched.accepted == accepted);
    }

    // The bounded scan of the check agrees with the full normalisation.
    const std::string normalized = NormalizeCardNumber(text);
    Require(ValidateCardNumber(normalized) == ValidateCardNumber(text));
    Require(GetCardType(normalized) == type);
    return 0;
}
