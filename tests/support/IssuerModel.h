// A plain model of the card families as issuers number them today, written for the tests
// from the list the product's table was made from, independently of the product's table: each
// range held as the text of its first and last value, matched on the number's leading
// characters the obvious way.
#ifndef VERINUM_TESTS_SUPPORT_ISSUERMODEL_H
#define VERINUM_TESTS_SUPPORT_ISSUERMODEL_H

#include "core/CardType.h"

#include <string>
#include <vector>

struct ModelRange {
    std::string first; // the first value, as many digits as the range is written with
    std::string last;
};

struct ModelFamily {
    CardType type;
    std::vector<ModelRange> ranges;
    std::vector<int> lengths;
};

// Every range of every family, JCB's retired series as a family row of its own.
const std::vector<ModelFamily>& ModelFamilies();

// The family of the raw text: separators removed, then among the families one of whose
// ranges holds for the leading characters and whose lengths hold the length, the range of the
// most digits, then Verve before Maestro, then the lower code.
CardType ModelFamilyOf(const std::string& text);

// The mod-10 test as it is usually written, any non-digit read as 0.
bool TextbookModTen(const std::string& number);

// Whether the model accepts the text: a family, and then for enRoute nothing more, for the
// others a first character that is not a letter or one of the screened symbols and the
// mod-10 sum, any non-digit counting 0.
bool ModelAccepts(const std::string& text);

#endif
