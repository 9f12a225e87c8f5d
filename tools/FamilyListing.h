// What verinum-check says of the issuer table: the card-type codes that --help names, and
// the table itself for --families, both from the core's table.
#ifndef VERINUM_TOOLS_FAMILYLISTING_H
#define VERINUM_TOOLS_FAMILYLISTING_H

#include <string>

// "Card-type codes: 0 unknown, 1 American Express, ..." in lines of at most 80 characters.
std::string CardTypeCodes();

// One line per family in the order of the codes, five fields between tabs: the code, the
// name, the ranges, the lengths, and "yes" or "no" for the mod-10 check. A family with a
// second series (JCB) gives its ranges and lengths after those of the first, after "; ".
std::string FamilyListing();

#endif
