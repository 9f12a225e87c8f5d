/*
 * Turns the issuer table into text by walking the codes from CARD_AMEX up to kCardTypeCount; both
 * walks dereference what FindIssuer returns untested, so each code in that span needs an entry.
 */
#include "tools/FamilyListing.h"

#include "core/IssuerTable.h"

namespace {

constexpr std::size_t kLineWidth = 80;

// The lists of every series of the issuer, each after "; " but the first.
template <typename List> std::string Joined(const Issuer& issuer, List list) {
    std::string joined;
    for (const IssuerSeries& series : issuer.series) {
        // Null ranges skip the series whichever list is asked for, so a family's ranges and
        // lengths pair up in order.
        if (series.ranges != nullptr) {
            joined += (joined.empty() ? "" : "; ") + std::string(list(series));
        }
    }
    return joined;
}

} // namespace

std::string CardTypeCodes() {
    std::string text = "Card-type codes: 0 unknown";
    std::size_t lineStart = 0;
    for (int code = CARD_AMEX; code < kCardTypeCount; ++code) {
        const std::string item =
            std::to_string(code) + " " + FindIssuer(static_cast<CardType>(code))->name;
        // Each item after ", ", or at the start of a new line when it does not fit.
        text += ",";
        // Counts the comma just added, the blank, the item and the comma or full stop after it:
        // with 60 characters on the line, an item of 18 makes 80 and stays, one of 19 moves down.
        if (text.size() - lineStart + 1 + item.size() + 1 > kLineWidth) {
            text += "\n";
            lineStart = text.size();
        } else {
            text += " ";
        }
        text += item;
    }
    return text + ".\n";
}

std::string FamilyListing() {
    std::string listing;
    for (int code = CARD_AMEX; code < kCardTypeCount; ++code) {
        const Issuer& issuer = *FindIssuer(static_cast<CardType>(code));
        listing += std::to_string(code) + "\t" + issuer.name + "\t" +
                   Joined(issuer, [](const IssuerSeries& series) { return series.ranges; }) + "\t" +
                   Joined(issuer, [](const IssuerSeries& series) { return series.lengths; }) +
                   "\t" + (issuer.modTen ? "yes" : "no") + "\n";
    }
    return listing;
}
