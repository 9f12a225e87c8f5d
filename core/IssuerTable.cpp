#include "core/IssuerTable.h"

namespace {

// The row of each code, from the table: rows are in the order of ties, not of codes.
constexpr std::array<const Issuer*, kCardTypeCount> RowsByCode() {
    std::array<const Issuer*, kCardTypeCount> rows{};
    for (const Issuer& issuer : kIssuers) {
        rows[static_cast<std::size_t>(issuer.type)] = &issuer;
    }
    return rows;
}
constexpr std::array<const Issuer*, kCardTypeCount> kRowsByCode = RowsByCode();

constexpr bool EveryFamilyHasOneRow() {
    for (int code = CARD_AMEX; code < kCardTypeCount; ++code) {
        int rows = 0;
        for (const Issuer& issuer : kIssuers) {
            rows += issuer.type == code ? 1 : 0;
        }
        if (rows != 1) {
            return false;
        }
    }
    return kRowsByCode[CARD_UNKNOWN] == nullptr;
}
static_assert(EveryFamilyHasOneRow(), "each card type has its row, and no family has two");

constexpr std::size_t LogoCount() {
    std::size_t count = 0;
    for (const Issuer& issuer : kIssuers) {
        count += issuer.logoControlId != 0 ? 1 : 0;
    }
    return count;
}
static_assert(LogoCount() == std::tuple_size<decltype(kLogoControls)>::value,
              "every family with a logo has its control, which greys with the others");

constexpr std::array<LogoControl, 6> LogoControlsInCodeOrder() {
    std::array<LogoControl, 6> logos{};
    std::size_t count = 0;
    for (int code = CARD_AMEX; code < kCardTypeCount; ++code) {
        const Issuer& issuer = *kRowsByCode[static_cast<std::size_t>(code)];
        if (issuer.logoControlId != 0) {
            logos[count++] = {issuer.logoControlId, issuer.greyBitmapId};
        }
    }
    return logos;
}

} // namespace

const Issuer* FindIssuer(CardType type) {
    if (type < CARD_AMEX || type >= kCardTypeCount) {
        return nullptr;
    }
    return kRowsByCode[static_cast<std::size_t>(type)];
}

constexpr std::array<LogoControl, 6> kLogosInCodeOrder = LogoControlsInCodeOrder();
const std::array<LogoControl, 6> kLogoControls = kLogosInCodeOrder;
