// Letters and the symbols that cannot begin a card number. Only the first character of a
// number is screened; anywhere else these characters merely count as zero.
#ifndef VERINUM_CORE_REJECTEDLEADINGCHARACTERS_H
#define VERINUM_CORE_REJECTEDLEADINGCHARACTERS_H

bool IsRejectedLeadingCharacter(char c);

#endif
