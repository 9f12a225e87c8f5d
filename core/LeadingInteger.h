// The value of the leading characters of a number read as atoi reads them: white space
// skipped, one optional sign, then digits up to the first other character; 0 with no digit.
// Diners Club and MasterCard ranges have always been tested this way, so "+30..." or
// "\t5..." are read by the same rule here.
#ifndef VERINUM_CORE_LEADINGINTEGER_H
#define VERINUM_CORE_LEADINGINTEGER_H

#include <string_view>

// Callers pass two or three characters of a card prefix, so the value cannot overflow.
int LeadingInteger(std::string_view prefix);

#endif
