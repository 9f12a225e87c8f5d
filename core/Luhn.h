// The mod-10 (Luhn) checksum over the digit values of a number. Any character that is not
// a decimal digit counts as 0, so a stray letter inside a number is tolerated, not rejected.
#ifndef VERINUM_CORE_LUHN_H
#define VERINUM_CORE_LUHN_H

#include <string_view>

bool PassesLuhn(std::string_view number);

#endif
