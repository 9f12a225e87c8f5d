// The card families Verinum recognises. Codes 1 to 7 run in the alphabetical order of the
// issuers' names of the first table, codes 8 to 15 likewise for the families added after it.
// They are part of the command-line tool's output, so they never change.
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
    CARD_VISA,
    CARD_ELO,
    CARD_HIPER,
    CARD_HIPERCARD,
    CARD_MAESTRO,
    CARD_MIR,
    CARD_TROY,
    CARD_UNIONPAY,
    CARD_VERVE
};

// Codes 0 to kCardTypeCount - 1.
inline constexpr int kCardTypeCount = CARD_VERVE + 1;

#endif
