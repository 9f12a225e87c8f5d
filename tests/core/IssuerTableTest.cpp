/*
 * Pins the issuer table row by row, the null result for codes without a row, and the list of logo
 * controls with its order. The expected values are written out by hand, so an unintended change to
 * a text, a resource id or a checksum flag fails here.
 */
#include "core/IssuerTable.h"

#include "res/resource.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// A family without a logo has 0 in all three resource ids. A false modTen marks a family whose
// numbers are accepted without the checksum, which holds for enRoute alone.
struct Row {
    CardType type;
    const char* name;
    const char* validMessage;
    int logoControlId;
    int colourBitmapId;
    int greyBitmapId;
    bool modTen;
};

TEST(FindIssuer, GivesEachFamilyItsRow) {
    // The seven families of the first table keep their texts and logos; the others have none.
    const Row expected[] = {
        {CARD_AMEX, "American Express", "Valid American Express", IDC_LOGO_AMEX, IDB_AMEX,
         IDB_AMEX_GREY, true},
        {CARD_DINERS, "Diners Club/Carte Blanche", "Valid Diners/Carte Blanche", IDC_LOGO_DINERS,
         IDB_DINERS, IDB_DINERS_GREY, true},
        {CARD_DISCOVER, "Discover", "Valid Discover Card", IDC_LOGO_DISCOVER, IDB_DISCOVER,
         IDB_DISCOVER_GREY, true},
        {CARD_ENROUTE, "enRoute", "Valid Enroute Card", 0, 0, 0, false},
        {CARD_JCB, "JCB", "Valid JCB Card", IDC_LOGO_JCB, IDB_JCB, IDB_JCB_GREY, true},
        {CARD_MASTERCARD, "MasterCard", "Valid MasterCard", IDC_LOGO_MASTERCARD, IDB_MASTERCARD,
         IDB_MASTERCARD_GREY, true},
        {CARD_VISA, "VISA", "Valid VISA Card", IDC_LOGO_VISA, IDB_VISA, IDB_VISA_GREY, true},
        {CARD_ELO, "Elo", "Valid Elo Card", 0, 0, 0, true},
        {CARD_HIPER, "Hiper", "Valid Hiper Card", 0, 0, 0, true},
        {CARD_HIPERCARD, "Hipercard", "Valid Hipercard", 0, 0, 0, true},
        {CARD_MAESTRO, "Maestro", "Valid Maestro Card", 0, 0, 0, true},
        {CARD_MIR, "Mir", "Valid Mir Card", 0, 0, 0, true},
        {CARD_TROY, "Troy", "Valid Troy Card", 0, 0, 0, true},
        {CARD_UNIONPAY, "UnionPay", "Valid UnionPay Card", 0, 0, 0, true},
        {CARD_VERVE, "Verve", "Valid Verve Card", 0, 0, 0, true},
    };
    // Fifteen families plus one code that has no row make up kCardTypeCount, so a family added to
    // the product without a row here fails at once.
    ASSERT_EQ(std::size(expected), static_cast<std::size_t>(kCardTypeCount - 1));
    for (const Row& row : expected) {
        const Issuer* issuer = FindIssuer(row.type);
        // Stops the test on a null row, because the checks below read through the pointer.
        ASSERT_NE(issuer, nullptr) << "type " << row.type;
        // Catches a row stored under another family's code.
        EXPECT_EQ(issuer->type, row.type);
        EXPECT_STREQ(issuer->name, row.name);
        EXPECT_STREQ(issuer->validMessage, row.validMessage);
        EXPECT_EQ(issuer->logoControlId, row.logoControlId) << row.validMessage;
        EXPECT_EQ(issuer->colourBitmapId, row.colourBitmapId) << row.validMessage;
        EXPECT_EQ(issuer->greyBitmapId, row.greyBitmapId) << row.validMessage;
        EXPECT_EQ(issuer->modTen, row.modTen) << row.validMessage;
    }
}

TEST(FindIssuer, HasNoRowOutsideTheFamilies) {
    // The codes 0 and 16 lie directly outside the fifteen families; another family would take up
    // 16, and this list would have to change with it.
    for (int code : {-1, 0, 16, 1000}) {
        EXPECT_EQ(FindIssuer(static_cast<CardType>(code)), nullptr) << "code " << code;
    }
}

TEST(LogoControls, ListTheSixLogosInGreyingOrder) {
    // Entries are compared by position, so the same six in another order fail. enRoute is absent
    // because it has no logo.
    const LogoControl expected[] = {
        {IDC_LOGO_AMEX, IDB_AMEX_GREY},
        {IDC_LOGO_DINERS, IDB_DINERS_GREY},
        {IDC_LOGO_DISCOVER, IDB_DISCOVER_GREY},
        {IDC_LOGO_JCB, IDB_JCB_GREY},
        {IDC_LOGO_MASTERCARD, IDB_MASTERCARD_GREY},
        {IDC_LOGO_VISA, IDB_VISA_GREY},
    };
    // The loop is bounded by the product's list but also indexes the expected one, so unequal
    // sizes must end the test before it.
    ASSERT_EQ(kLogoControls.size(), std::size(expected));
    for (std::size_t i = 0; i < kLogoControls.size(); ++i) {
        EXPECT_EQ(kLogoControls[i].controlId, expected[i].controlId) << "entry " << i;
        EXPECT_EQ(kLogoControls[i].greyBitmapId, expected[i].greyBitmapId) << "entry " << i;
    }
}

} // namespace
