// The rule of verinum-check --redact stated once more, plainly and slowly, for the tests to
// hold the real program against: the whole text at once, and every stretch of whole groups
// of every run tried.
#ifndef VERINUM_TESTS_SUPPORT_REDACTMODEL_H
#define VERINUM_TESTS_SUPPORT_REDACTMODEL_H

#include <string>

std::string RedactedByModel(const std::string& text);

#endif
