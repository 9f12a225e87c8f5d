/*
 * Finds what a card family shows by using its code, less the first code, as an index into a
 * constant table. A compile-time check guards the row order this relies on. A separate list pairs
 * the logo controls with their grey bitmaps; enRoute, having no logo, is absent from it.
 */
#include "core/IssuerTable.h"

#include "res/resource.h"

#include <cstddef>

namespace {

// One row per card type, in code order, so that a row is found by its code.
constexpr std::array<Issuer, 7> kIssuers = {{
    {CARD_AMEX, "Valid American Express", IDC_LOGO_AMEX, IDB_AMEX, IDB_AMEX_GREY},
    {CARD_DINERS, "Valid Diners/Carte Blanche", IDC_LOGO_DINERS, IDB_DINERS, IDB_DINERS_GREY},
    {CARD_DISCOVER, "Valid Discover Card", IDC_LOGO_DISCOVER, IDB_DISCOVER, IDB_DISCOVER_GREY},
    {CARD_ENROUTE, "Valid Enroute Card", 0, 0, 0},
    {CARD_JCB, "Valid JCB Card", IDC_LOGO_JCB, IDB_JCB, IDB_JCB_GREY},
    {CARD_MASTERCARD, "Valid MasterCard", IDC_LOGO_MASTERCARD, IDB_MASTERCARD, IDB_MASTERCARD_GREY},
    {CARD_VISA, "Valid VISA Card", IDC_LOGO_VISA, IDB_VISA, IDB_VISA_GREY},
}};

// Row 0 must hold CARD_AMEX (1) and row 6 CARD_VISA (7), as CARD_UNKNOWN has no row.
constexpr bool RowsFollowCodeOrder() {
    for (std::size_t i = 0; i < kIssuers.size(); ++i) {
        if (kIssuers[i].type != static_cast<int>(i) + CARD_AMEX) {
            return false;
        }
    }
    return true;
}
static_assert(RowsFollowCodeOrder(), "FindIssuer indexes the table by card type");

} // namespace

const Issuer* FindIssuer(CardType type) {
    // Must precede the subtraction: CARD_UNKNOWN would give -1, a huge index once unsigned.
    if (type < CARD_AMEX || type > CARD_VISA) {
        return nullptr;
    }
    return &kIssuers[static_cast<std::size_t>(type - CARD_AMEX)];
}

// Repeats the grey bitmaps of kIssuers, so change both together.
const std::array<LogoControl, 6> kLogoControls = {{
    {IDC_LOGO_AMEX, IDB_AMEX_GREY},
    {IDC_LOGO_DINERS, IDB_DINERS_GREY},
    {IDC_LOGO_DISCOVER, IDB_DISCOVER_GREY},
    {IDC_LOGO_JCB, IDB_JCB_GREY},
    {IDC_LOGO_MASTERCARD, IDB_MASTERCARD_GREY},
    {IDC_LOGO_VISA, IDB_VISA_GREY},
}};
