/*
 * Classifies a card number by its leading digits and its length, and decides whether it should be
 * accepted. Both steps first strip dashes and spaces from the raw text. The family search walks
 * one constant table, in which ranges are kept as text, and the most specific match wins.
 * Acceptance starts from that family, and except for enRoute goes on to the first character and
 * the mod-10 sum.
 */
#include "tests/support/IssuerModel.h"

#include <cstring>

namespace {

std::vector<ModelRange> Ranges(std::initializer_list<const char*> written) {
    std::vector<ModelRange> ranges;
    for (const char* range : written) {
        // "300-305" splits into "300" and "305", while a lone "36" becomes a range whose two ends
        // are equal. Both ends must be written with the same number of digits, since matching
        // takes its width from the first.
        const char* dash = std::strchr(range, '-');
        ranges.push_back(dash ? ModelRange{std::string(range, dash), dash + 1}
                              : ModelRange{range, range});
    }
    return ranges;
}

std::vector<int> From(int first, int last) {
    std::vector<int> lengths;
    for (int n = first; n <= last; ++n) {
        lengths.push_back(n);
    }
    return lengths;
}

// Any other character stays and counts towards the length.
std::string WithoutSeparators(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c != '-' && c != ' ') {
            digits += c;
        }
    }
    return digits;
}

bool Holds(const ModelRange& range, const std::string& number) {
    const std::size_t k = range.first.size();
    // A shorter number has no full head to compare. Only the first k characters must be digits;
    // later ones are not looked at here.
    if (number.size() < k) {
        return false;
    }
    for (std::size_t i = 0; i < k; ++i) {
        if (number[i] < '0' || number[i] > '9') {
            return false;
        }
    }
    // Same number of digits, so text order is number order.
    const std::string head = number.substr(0, k);
    return head >= range.first && head <= range.last;
}

// Ties: Verve first, then the codes in order.
int TieOrder(CardType type) {
    return type == CARD_VERVE ? 0 : static_cast<int>(type);
}

} // namespace

const std::vector<ModelFamily>& ModelFamilies() {
    // Built on the first call and shared afterwards. A row pairs each of its ranges with all of
    // its lengths, so JCB needs two rows: 2131 and 1800 go with 15 digits only.
    static const std::vector<ModelFamily> families = {
        {CARD_AMEX, Ranges({"34", "37"}), {15}},
        {CARD_DINERS, Ranges({"300-305", "3095", "36", "38-39"}), From(14, 19)},
        {CARD_DISCOVER, Ranges({"6011", "644-649", "65"}), From(16, 19)},
        {CARD_ENROUTE, Ranges({"2014", "2149"}), {15}},
        {CARD_JCB, Ranges({"3528-3589"}), From(16, 19)},
        {CARD_JCB, Ranges({"2131", "1800"}), {15}},
        {CARD_MASTERCARD, Ranges({"51-55", "2221-2720"}), {16}},
        {CARD_VISA, Ranges({"4"}), {13, 16, 18, 19}},
        {CARD_ELO,
         Ranges(
             {"401178",        "401179",        "431274",        "438935",        "451416",
              "457393",        "457631",        "457632",        "504175",        "506699-506778",
              "509000-509999", "627780",        "636297",        "636368",        "650031-650033",
              "650035-650051", "650405-650439", "650485-650538", "650541-650598", "650700-650718",
              "650720-650727", "650901-650978", "651652-651679", "655000-655019", "655021-655058"}),
         {16}},
        {CARD_HIPER,
         Ranges({"637095", "637568", "637599", "637609", "637612", "63737423", "63743358"}),
         {16}},
        {CARD_HIPERCARD, Ranges({"606282", "384100", "384140", "384160"}), {16}},
        {CARD_MAESTRO,
         Ranges({"493698", "500000-504174", "504176-506698", "506779-508999", "56-59", "63", "67"}),
         From(12, 19)},
        {CARD_MIR, Ranges({"2200-2204"}), From(16, 19)},
        {CARD_TROY, Ranges({"9792"}), {16}},
        {CARD_UNIONPAY, Ranges({"62", "8100-8171"}), From(14, 19)},
        {CARD_VERVE, Ranges({"506099-506198", "507865-507964", "650002-650027"}), {16, 18, 19}},
    };
    return families;
}

CardType ModelFamilyOf(const std::string& text) {
    const std::string number = WithoutSeparators(text);
    CardType best = CARD_UNKNOWN;
    std::size_t bestDigits = 0;
    for (const ModelFamily& family : ModelFamilies()) {
        bool lengthHolds = false;
        for (int length : family.lengths) {
            lengthHolds = lengthHolds || number.size() == static_cast<std::size_t>(length);
        }
        for (const ModelRange& range : family.ranges) {
            if (!lengthHolds || !Holds(range, number)) {
                continue;
            }
            const std::size_t digits = range.first.size();
            // With 16 digits, 637095 matches Maestro's 63 and Hiper's 637095, and six digits beat
            // two. With 17, Hiper's length fails and Maestro remains. Row order does not matter,
            // because equal widths are settled by TieOrder.
            if (best == CARD_UNKNOWN || digits > bestDigits ||
                (digits == bestDigits && TieOrder(family.type) < TieOrder(best))) {
                best = family.type;
                bestDigits = digits;
            }
        }
    }
    return best;
}

bool ModelAccepts(const std::string& text) {
    const CardType type = ModelFamilyOf(text);
    if (type == CARD_UNKNOWN || type == CARD_ENROUTE) {
        return type == CARD_ENROUTE;
    }
    const std::string number = WithoutSeparators(text);
    // A known family means at least 12 characters, so the first one exists.
    const unsigned char first = static_cast<unsigned char>(number[0]);
    const bool letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
    // strchr also finds the terminating zero, hence the separate test for a zero character.
    if (letter || (first != 0 && std::strchr("!@#$%^&*()~`|?/><.,:{};'[]", first) != nullptr)) {
        return false;
    }
    return TextbookModTen(number);
}

bool TextbookModTen(const std::string& number) {
    int sum = 0;
    for (std::size_t place = 1; place <= number.size(); ++place) {
        const char c = number[number.size() - place];
        const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
        // Places count from the right, starting at 1, and a non-digit still takes up its place. A
        // doubled 8 gives 16, which adds 1 + 6 = 7. For 4000000000000002 the 4 at place 16 adds 8
        // and the last digit 2, so the sum is 10 and passes. Empty text sums to 0 and passes too.
        const int weighted = place % 2 == 0 ? digit * 2 : digit;
        sum += weighted / 10 + weighted % 10;
    }
    return sum % 10 == 0;
}
