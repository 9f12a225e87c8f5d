#include "core/CardClassifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string text;
    CardType expected;
};

TEST(GetCardType, NamesTheFamilyByLengthAndLeadingDigits) {
    const Case cases[] = {
        {"340000000000009", CARD_AMEX},
        {"370000000000002", CARD_AMEX},
        {"350000000000008", CARD_UNKNOWN},
        {"3400000000000000", CARD_UNKNOWN}, // sixteen digits starting 34 have no family
        {"34000000000000", CARD_UNKNOWN},   // fourteen
        {"30000000000004", CARD_DINERS},
        {"30500000000003", CARD_DINERS},
        {"30600000000001", CARD_UNKNOWN},
        {"29900000000004", CARD_UNKNOWN},
        {"36000000000008", CARD_DINERS},
        {"38000000000006", CARD_DINERS},
        {"37000000000000", CARD_UNKNOWN},
        {"300000000000000", CARD_DINERS}, // Diners numbers have 14 to 19 digits
        {"+0000000000000", CARD_UNKNOWN}, // a range holds only for digits
        {"30+00000000004", CARD_UNKNOWN},
        {"6011000000000004", CARD_DISCOVER},
        {"601100000000000", CARD_UNKNOWN},
        {"6012000000000000", CARD_UNKNOWN},
        {"201400000000009", CARD_ENROUTE},
        {"214900000000003", CARD_ENROUTE},
        {"2014000000000000", CARD_UNKNOWN},
        {"3000000000000004", CARD_DINERS}, // sixteen digits starting 300
        {"3528000000000007", CARD_JCB},
        {"213100000000001", CARD_JCB},
        {"180000000000002", CARD_JCB},
        {"2131000000000000", CARD_UNKNOWN},
        {"1800000000000000", CARD_UNKNOWN},
        {"5100000000000008", CARD_MASTERCARD},
        {"5500000000000004", CARD_MASTERCARD},
        {"5000000000000009", CARD_MAESTRO},
        {"5600000000000003", CARD_MAESTRO},
        {"550000000000000", CARD_UNKNOWN},
        {"4000000000006", CARD_VISA},
        {"4000000000000002", CARD_VISA},
        {"4000000000000003", CARD_VISA}, // the checksum plays no part
        {"400000000000006", CARD_UNKNOWN},
        {"40000000000000", CARD_UNKNOWN},
        {"40000000000000000", CARD_UNKNOWN},    // seventeen
        {"4000000000000000006", CARD_VISA},     // nineteen
        {"40000000000000000006", CARD_UNKNOWN}, // twenty
        {"4011780000000000", CARD_ELO},         // six digits win over one
        {"5060990000000000", CARD_VERVE},       // Verve over Maestro, both of six digits
        {"506099000000000", CARD_MAESTRO},      // fifteen digits: no Verve number
        {"6373742300000000", CARD_HIPER},       // eight digits
        {"6373742200000000", CARD_MAESTRO},
        {"4abcdefghijklmno", CARD_VISA}, // letters are not screened here
        {"4000-0000-0000-0002", CARD_VISA},
        {"3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 4", CARD_DINERS},
        {"6373-7423-0000-0000", CARD_HIPER},
        {"0000000000000", CARD_UNKNOWN},
        {"", CARD_UNKNOWN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCardType(c.text), c.expected) << '"' << c.text << '"';
    }
}

} // namespace
