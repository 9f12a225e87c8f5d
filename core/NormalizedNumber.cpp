#include "core/NormalizedNumber.h"

#include "core/Separators.h"

NormalizedNumber::NormalizedNumber(std::string_view text) {
    for (char c : text) {
        if (IsSeparator(c)) {
            continue;
        }
        if (m_length == kMaxLength) {
            // One character past the limit settles every check; the rest cannot matter.
            m_tooLong = true;
            return;
        }
        m_chars[m_length++] = c;
    }
}
