/*
 * Checks that EvaluateCard joins the family and the checksum into one verdict: a message, the
 * family, and the logo control and bitmap to show. The first test compares all four fields for a
 * table of numbers. The second pins down the identity of the invalid message, which the table
 * cannot see because it compares messages by their characters.
 */
#include "core/CardVerdict.h"

#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string text;
    const char* message;
    CardType cardType;
    // Both ids are 0 when there is no logo to show, which covers each invalid verdict as well as
    // enRoute.
    int logoControlId;
    int colourBitmapId;
};

// Spelled out here instead of using kInvalidCardMessage, so that a change to the product's wording
// makes a test fail.
constexpr const char* kInvalid = "Invalid Card Number";

// A failed checksum clears the logo and bitmap but not the family: 5500000000000005 is still
// CARD_MASTERCARD, with 0 for both ids.
TEST(EvaluateCard, CombinesChecksumAndFamily) {
    const Case cases[] = {
        {"4000000000000002", "Valid VISA Card", CARD_VISA, IDC_LOGO_VISA, IDB_VISA},
        {"4000 0000 0000 0002", "Valid VISA Card", CARD_VISA, IDC_LOGO_VISA, IDB_VISA},
        {"4000000000000003", kInvalid, CARD_VISA, 0, 0}, // family kept, checksum failed
        {"340000000000009", "Valid American Express", CARD_AMEX, IDC_LOGO_AMEX, IDB_AMEX},
        {"30000000000004", "Valid Diners/Carte Blanche", CARD_DINERS, IDC_LOGO_DINERS, IDB_DINERS},
        {"6011000000000004", "Valid Discover Card", CARD_DISCOVER, IDC_LOGO_DISCOVER, IDB_DISCOVER},
        {"213100000000001", "Valid JCB Card", CARD_JCB, IDC_LOGO_JCB, IDB_JCB},
        {"3400000000000000", "Valid JCB Card", CARD_JCB, IDC_LOGO_JCB, IDB_JCB},
        {"5500000000000004", "Valid MasterCard", CARD_MASTERCARD, IDC_LOGO_MASTERCARD,
         IDB_MASTERCARD},
        {"5500000000000005", kInvalid, CARD_MASTERCARD, 0, 0},
        // enRoute is valid without its checksum and has no logo.
        {"201400000000009", "Valid Enroute Card", CARD_ENROUTE, 0, 0},
        {"201400000000000", "Valid Enroute Card", CARD_ENROUTE, 0, 0},
        {"2149abcdefghijk", "Valid Enroute Card", CARD_ENROUTE, 0, 0},
        {"0000000000000", kInvalid, CARD_UNKNOWN, 0, 0}, // sound checksum, no family
        {"a000000000000002", kInvalid, CARD_UNKNOWN, 0, 0},
        {"40000000000000000", kInvalid, CARD_UNKNOWN, 0, 0},
        {"", kInvalid, CARD_UNKNOWN, 0, 0},
    };
    for (const Case& c : cases) {
        const CardVerdict verdict = EvaluateCard(c.text);
        // Must stand before the expectations, since it adds the text to the failures reported
        // after it in this scope.
        SCOPED_TRACE('"' + c.text + '"');
        EXPECT_STREQ(verdict.message, c.message);
        EXPECT_EQ(verdict.cardType, c.cardType);
        EXPECT_EQ(verdict.logoControlId, c.logoControlId);
        EXPECT_EQ(verdict.colourBitmapId, c.colourBitmapId);
    }
}

TEST(EvaluateCard, InvalidVerdictIsTheSharedMessage) {
    // The dialog and verinum-check recognise an invalid verdict by this pointer.
    EXPECT_STREQ(kInvalidCardMessage, kInvalid);
    // Compares addresses, not characters: an equal text stored elsewhere would pass EXPECT_STREQ
    // but fail here.
    EXPECT_EQ(EvaluateCard("4000000000000003").message, kInvalidCardMessage);
}

} // namespace
