// The card families Verinum recognises. The codes run in the alphabetical order of the
// issuers' names and are part of the command-line tool's output, so they never change.
#ifndef VERINUM_CORE_CARDTYPE_H
#define VERINUM_CORE_CARDTYPE_H

enum CardType : int {
    CARD_UNKNOWN = 0,
    CARD_AMEX,
    CARD_DINERS,
    CARD_DISCOVER,
    CARD_ENROUTE,
    CARD_JCB,
    CARD_MASTERCARD,
    CARD_VISA
};

#endif
