/*
 * Checks the two tables that tie card families to their resources. FindIssuer must return the full
 * row for each of seven families and null for other codes, and kLogoControls must list the logo
 * controls with their grey bitmaps in a fixed order. The expected rows are written out again here,
 * so a changed id or message in the product's table shows up as a difference.
 */
#include "core/IssuerTable.h"

#include "res/resource.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

TEST(FindIssuer, GivesEachFamilyItsRow) {
    // The zeros for enRoute mean that it has no logo, which is why the list of logo controls
    // further down has six entries against seven rows here.
    const Issuer expected[] = {
        {CARD_AMEX, "Valid American Express", IDC_LOGO_AMEX, IDB_AMEX, IDB_AMEX_GREY},
        {CARD_DINERS, "Valid Diners/Carte Blanche", IDC_LOGO_DINERS, IDB_DINERS, IDB_DINERS_GREY},
        {CARD_DISCOVER, "Valid Discover Card", IDC_LOGO_DISCOVER, IDB_DISCOVER, IDB_DISCOVER_GREY},
        {CARD_ENROUTE, "Valid Enroute Card", 0, 0, 0},
        {CARD_JCB, "Valid JCB Card", IDC_LOGO_JCB, IDB_JCB, IDB_JCB_GREY},
        {CARD_MASTERCARD, "Valid MasterCard", IDC_LOGO_MASTERCARD, IDB_MASTERCARD,
         IDB_MASTERCARD_GREY},
        {CARD_VISA, "Valid VISA Card", IDC_LOGO_VISA, IDB_VISA, IDB_VISA_GREY},
    };
    for (const Issuer& row : expected) {
        const Issuer* issuer = FindIssuer(row.type);
        // ASSERT, not EXPECT: a missing row must end the test before the null pointer is
        // dereferenced below.
        ASSERT_NE(issuer, nullptr) << "type " << row.type;
        EXPECT_EQ(issuer->type, row.type);
        EXPECT_STREQ(issuer->validMessage, row.validMessage);
        EXPECT_EQ(issuer->logoControlId, row.logoControlId) << row.validMessage;
        EXPECT_EQ(issuer->colourBitmapId, row.colourBitmapId) << row.validMessage;
        EXPECT_EQ(issuer->greyBitmapId, row.greyBitmapId) << row.validMessage;
    }
}

TEST(FindIssuer, HasNoRowOutsideTheFamilies) {
    // The cast lets plain integers stand in for families, to try codes on both sides of the valid
    // ones and one far away.
    for (int code : {-1, 0, 8, 1000}) {
        EXPECT_EQ(FindIssuer(static_cast<CardType>(code)), nullptr) << "code " << code;
    }
}

TEST(LogoControls, ListTheSixLogosInGreyingOrder) {
    const LogoControl expected[] = {
        {IDC_LOGO_AMEX, IDB_AMEX_GREY},
        {IDC_LOGO_DINERS, IDB_DINERS_GREY},
        {IDC_LOGO_DISCOVER, IDB_DISCOVER_GREY},
        {IDC_LOGO_JCB, IDB_JCB_GREY},
        {IDC_LOGO_MASTERCARD, IDB_MASTERCARD_GREY},
        {IDC_LOGO_VISA, IDB_VISA_GREY},
    };
    // Must come first and stop the test on failure: the loop runs to kLogoControls.size() and
    // would read past the end of expected if the product's list were longer.
    ASSERT_EQ(kLogoControls.size(), std::size(expected));
    for (std::size_t i = 0; i < kLogoControls.size(); ++i) {
        EXPECT_EQ(kLogoControls[i].controlId, expected[i].controlId) << "entry " << i;
        EXPECT_EQ(kLogoControls[i].greyBitmapId, expected[i].greyBitmapId) << "entry " << i;
    }
}

} // namespace
