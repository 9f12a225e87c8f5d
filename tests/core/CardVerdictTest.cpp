/*
 * Runs EvaluateCard over a table of number texts and compares the message, family, logo control
 * and colour bitmap of each verdict. A verdict joins two independent answers, the family and the
 * checksum, so the rows vary one while holding the other. The table compares messages by their
 * text, and a second test then pins the address of the invalid message.
 */
#include "core/CardVerdict.h"

#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 0 in the last two fields means that no logo is shown, either because the number is invalid or
// because its family has none.
struct Case {
    std::string text;
    const char* message;
    CardType cardType;
    int logoControlId;
    int colourBitmapId;
};

// Spelled out here instead of taken from kInvalidCardMessage, so that a change to the product's
// wording fails the test.
constexpr const char* kInvalid = "Invalid Card Number";

TEST(EvaluateCard, CombinesChecksumAndFamily) {
    // Neighbouring rows often differ in the last digit alone: 6200000000000005 sums to 3 + 2 + 5 =
    // 10 and passes, while ending in 6 it sums to 11 and fails with its family unchanged.
    const Case cases[] = {
        {"4000000000000002", "Valid VISA Card", CARD_VISA, IDC_LOGO_VISA, IDB_VISA},
        {"4000 0000 0000 0002", "Valid VISA Card", CARD_VISA, IDC_LOGO_VISA, IDB_VISA},
        {"4000000000000003", kInvalid, CARD_VISA, 0, 0}, // family kept, checksum failed
        {"340000000000009", "Valid American Express", CARD_AMEX, IDC_LOGO_AMEX, IDB_AMEX},
        {"30000000000004", "Valid Diners/Carte Blanche", CARD_DINERS, IDC_LOGO_DINERS, IDB_DINERS},
        {"6011000000000004", "Valid Discover Card", CARD_DISCOVER, IDC_LOGO_DISCOVER, IDB_DISCOVER},
        {"213100000000001", "Valid JCB Card", CARD_JCB, IDC_LOGO_JCB, IDB_JCB},
        {"3528000000000007", "Valid JCB Card", CARD_JCB, IDC_LOGO_JCB, IDB_JCB},
        {"3537286818376838569", "Valid JCB Card", CARD_JCB, IDC_LOGO_JCB, IDB_JCB},
        // Sixteen digits starting 34 have no family; starting 300, they are Diners Club.
        {"3400000000000000", kInvalid, CARD_UNKNOWN, 0, 0},
        {"3000000000000004", "Valid Diners/Carte Blanche", CARD_DINERS, IDC_LOGO_DINERS,
         IDB_DINERS},
        {"2223003122003222", "Valid MasterCard", CARD_MASTERCARD, IDC_LOGO_MASTERCARD,
         IDB_MASTERCARD},
        {"4532 2616 1547 6013 542", "Valid VISA Card", CARD_VISA, IDC_LOGO_VISA, IDB_VISA},
        // The families the first table did not know have no logo.
        {"5000000000000009", "Valid Maestro Card", CARD_MAESTRO, 0, 0},
        {"5600000000000003", "Valid Maestro Card", CARD_MAESTRO, 0, 0},
        {"6200000000000005", "Valid UnionPay Card", CARD_UNIONPAY, 0, 0},
        {"6200000000000006", kInvalid, CARD_UNIONPAY, 0, 0},
        {"5067071446391278", "Valid Elo Card", CARD_ELO, 0, 0},
        {"6370950000000005", "Valid Hiper Card", CARD_HIPER, 0, 0},
        {"6062820524845321", "Valid Hipercard", CARD_HIPERCARD, 0, 0},
        {"2200111234567898", "Valid Mir Card", CARD_MIR, 0, 0},
        {"9792100000000001", "Valid Troy Card", CARD_TROY, 0, 0},
        {"5060995764815772", "Valid Verve Card", CARD_VERVE, 0, 0},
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
        // Adds the number to the report of each check below, which would otherwise show only the
        // differing values.
        SCOPED_TRACE('"' + c.text + '"');
        EXPECT_STREQ(verdict.message, c.message);
        EXPECT_EQ(verdict.cardType, c.cardType);
        // An invalid number must give 0 here even if its family has a logo, as 4000000000000003
        // does while still being CARD_VISA.
        EXPECT_EQ(verdict.logoControlId, c.logoControlId);
        EXPECT_EQ(verdict.colourBitmapId, c.colourBitmapId);
    }
}

TEST(EvaluateCard, InvalidVerdictIsTheSharedMessage) {
    // The dialog and verinum-check recognise an invalid verdict by this pointer.
    EXPECT_STREQ(kInvalidCardMessage, kInvalid);
    // EXPECT_EQ on two char pointers compares addresses, so a copy of the same text elsewhere
    // would fail here though it passes EXPECT_STREQ.
    EXPECT_EQ(EvaluateCard("4000000000000003").message, kInvalidCardMessage);
}

} // namespace
