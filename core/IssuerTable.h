// The issuer table: every card family Verinum knows, with the leading digits and lengths its
// numbers have today, whether the mod-10 check applies, and what a valid number of it shows
// (the verdict text, and which logo lights up with which bitmap). The classifier, the verdict,
// the batch check and verinum-check's codes and listing all read it; nothing else in the
// product writes a range or a length.
#ifndef VERINUM_CORE_ISSUERTABLE_H
#define VERINUM_CORE_ISSUERTABLE_H

#include "core/CardType.h"
#include "res/resource.h"

#include <array>
#include <cstddef>

// Numbers with leading digits in `ranges` and a length in `lengths`, written as the networks
// publish them. A range is one value ("493698") or two of as many digits ("2221-2720"), on as
// many leading digits as it has; ranges and lengths are listed with ", " between them.
struct IssuerSeries {
    const char* ranges;
    const char* lengths;
};

struct Issuer {
    CardType type;
    const char* name;
    const char* validMessage;
    int logoControlId;  // 0 for a family without a logo
    int colourBitmapId; // 0 likewise
    int greyBitmapId;   // 0 likewise
    bool modTen;        // false: every number of the family is valid, as enRoute's always were
    // Most families have one series; JCB also has its retired 15-digit one.
    std::array<IssuerSeries, 2> series;
};

// In the order families are tried when two ranges of the same number of digits hold; a
// range of more digits wins over one of fewer whatever the order. Verve's ranges lie inside
// Maestro's, and Verve names those numbers, so it comes first; otherwise the codes' order.
// Laid out a family a row, as the networks' list is.
// clang-format off
inline constexpr std::array<Issuer, kCardTypeCount - 1> kIssuers = {{
    {CARD_AMEX, "American Express", "Valid American Express", IDC_LOGO_AMEX, IDB_AMEX,
     IDB_AMEX_GREY, true, {{{"34, 37", "15"}}}},
    {CARD_DINERS, "Diners Club/Carte Blanche", "Valid Diners/Carte Blanche", IDC_LOGO_DINERS,
     IDB_DINERS, IDB_DINERS_GREY, true, {{{"300-305, 3095, 36, 38-39", "14-19"}}}},
    {CARD_DISCOVER, "Discover", "Valid Discover Card", IDC_LOGO_DISCOVER, IDB_DISCOVER,
     IDB_DISCOVER_GREY, true, {{{"6011, 644-649, 65", "16-19"}}}},
    {CARD_ENROUTE, "enRoute", "Valid Enroute Card", 0, 0, 0, false, {{{"2014, 2149", "15"}}}},
    {CARD_JCB, "JCB", "Valid JCB Card", IDC_LOGO_JCB, IDB_JCB, IDB_JCB_GREY, true,
     {{{"3528-3589", "16-19"}, {"2131, 1800", "15"}}}},
    {CARD_MASTERCARD, "MasterCard", "Valid MasterCard", IDC_LOGO_MASTERCARD, IDB_MASTERCARD,
     IDB_MASTERCARD_GREY, true, {{{"51-55, 2221-2720", "16"}}}},
    {CARD_VISA, "VISA", "Valid VISA Card", IDC_LOGO_VISA, IDB_VISA, IDB_VISA_GREY, true,
     {{{"4", "13, 16, 18, 19"}}}},
    {CARD_ELO, "Elo", "Valid Elo Card", 0, 0, 0, true,
     {{{"401178, 401179, 431274, 438935, 451416, 457393, 457631, 457632, 504175, "
        "506699-506778, 509000-509999, 627780, 636297, 636368, 650031-650033, "
        "650035-650051, 650405-650439, 650485-650538, 650541-650598, 650700-650718, "
        "650720-650727, 650901-650978, 651652-651679, 655000-655019, 655021-655058",
        "16"}}}},
    {CARD_HIPER, "Hiper", "Valid Hiper Card", 0, 0, 0, true,
     {{{"637095, 637568, 637599, 637609, 637612, 63737423, 63743358", "16"}}}},
    {CARD_HIPERCARD, "Hipercard", "Valid Hipercard", 0, 0, 0, true,
     {{{"606282, 384100, 384140, 384160", "16"}}}},
    {CARD_VERVE, "Verve", "Valid Verve Card", 0, 0, 0, true,
     {{{"506099-506198, 507865-507964, 650002-650027", "16, 18, 19"}}}},
    {CARD_MAESTRO, "Maestro", "Valid Maestro Card", 0, 0, 0, true,
     {{{"493698, 500000-504174, 504176-506698, 506779-508999, 56-59, 63, 67", "12-19"}}}},
    {CARD_MIR, "Mir", "Valid Mir Card", 0, 0, 0, true, {{{"2200-2204", "16-19"}}}},
    {CARD_TROY, "Troy", "Valid Troy Card", 0, 0, 0, true, {{{"9792", "16"}}}},
    {CARD_UNIONPAY, "UnionPay", "Valid UnionPay Card", 0, 0, 0, true,
     {{{"62, 8100-8171", "14-19"}}}},
}};
// clang-format on

// Bit t set for each family t whose numbers are valid without the mod-10 check.
constexpr unsigned FamiliesWithoutModTen() {
    unsigned families = 0;
    for (const Issuer& issuer : kIssuers) {
        families |= issuer.modTen ? 0u : 1u << issuer.type;
    }
    return families;
}
inline constexpr unsigned kFamiliesWithoutModTen = FamiliesWithoutModTen();

// The row of a family, or null for CARD_UNKNOWN and any value outside the enumeration.
const Issuer* FindIssuer(CardType type);

struct LogoControl {
    int controlId;
    int greyBitmapId;
};

// Every logo control with its grey bitmap, in the order the number field greys them.
extern const std::array<LogoControl, 6> kLogoControls;

#endif
