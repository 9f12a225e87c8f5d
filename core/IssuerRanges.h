// The issuer table's ranges and lengths read from the lists it writes them in, at compile
// time, and the bounds that follow from them.
#ifndef VERINUM_CORE_ISSUERRANGES_H
#define VERINUM_CORE_ISSUERRANGES_H

#include "core/IssuerTable.h"

#include <cstddef>
#include <cstdint>

// One item of a list: a value, or two values of as many digits and all between them.
struct ListItem {
    std::uint32_t low;
    std::uint32_t high;
    std::size_t digits; // of each value as written
};

// The items of a list such as "300-305, 3095, 36, 38-39", in order. Malformed text ends the
// list early, which the checks below the table reject.
class ListReader {
public:
    constexpr explicit ListReader(const char* text) : m_at(text) {}

    // The next item into `item`; false at the end of the list.
    constexpr bool Next(ListItem& item) {
        if (m_at == nullptr || *m_at == '\0') {
            return false;
        }
        if (m_items++ > 0 && !Skip(", ")) {
            return false;
        }
        item.digits = ReadValue(item.low);
        item.high = item.low;
        if (Skip("-") && ReadValue(item.high) != item.digits) {
            return false;
        }
        return item.digits > 0;
    }

    // True once every item has been read and nothing else was left.
    constexpr bool AtEnd() const { return m_at == nullptr || *m_at == '\0'; }

private:
    constexpr bool Skip(const char* literal) {
        std::size_t i = 0;
        for (; literal[i] != '\0'; ++i) {
            if (m_at[i] != literal[i]) {
                return false;
            }
        }
        m_at += i;
        return true;
    }

    // The digits read, at most nine.
    constexpr std::size_t ReadValue(std::uint32_t& value) {
        value = 0;
        std::size_t digits = 0;
        for (; *m_at >= '0' && *m_at <= '9' && digits < 9; ++m_at, ++digits) {
            value = value * 10 + static_cast<std::uint32_t>(*m_at - '0');
        }
        return digits;
    }

    const char* m_at;
    std::size_t m_items = 0;
};

// Calls f(issuer, series, item) for every range of the table.
template <typename F> constexpr void ForEachRange(F&& f) {
    for (const Issuer& issuer : kIssuers) {
        for (const IssuerSeries& series : issuer.series) {
            ListReader ranges(series.ranges);
            for (ListItem range{}; ranges.Next(range);) {
                f(issuer, series, range);
            }
        }
    }
}

// Bit n set for every length n that the list names.
constexpr std::uint32_t LengthSet(const char* lengths) {
    std::uint32_t set = 0;
    ListReader reader(lengths);
    for (ListItem item{}; reader.Next(item);) {
        for (std::uint32_t n = item.low; n <= item.high && n < 32; ++n) {
            set |= 1u << n;
        }
    }
    return set;
}

constexpr std::uint32_t AllLengths() {
    std::uint32_t all = 0;
    for (const Issuer& issuer : kIssuers) {
        for (const IssuerSeries& series : issuer.series) {
            all |= LengthSet(series.lengths);
        }
    }
    return all;
}

// The shortest and longest numbers any family has: the checksum's length bound too.
inline constexpr std::size_t kShortestFamilyNumber =
    static_cast<std::size_t>(__builtin_ctz(AllLengths()));
inline constexpr std::size_t kLongestFamilyNumber =
    static_cast<std::size_t>(31 - __builtin_clz(AllLengths()));
inline constexpr std::size_t kFamilyLengthCount = kLongestFamilyNumber - kShortestFamilyNumber + 1;

// The most leading digits any range is written with.
constexpr std::size_t LongestRange() {
    std::size_t longest = 0;
    ForEachRange([&longest](const Issuer&, const IssuerSeries&, const ListItem& range) {
        longest = range.digits > longest ? range.digits : longest;
    });
    return longest;
}
inline constexpr std::size_t kLongestRange = LongestRange();

constexpr std::size_t DecimalDigits(std::uint32_t value) {
    std::size_t digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

// Every list of the table is read whole, no item is upside down, and no value starts with a 0
// (so that a range's digits are those of its values).
constexpr bool TableIsWellFormed() {
    for (const Issuer& issuer : kIssuers) {
        for (const IssuerSeries& series : issuer.series) {
            if (series.ranges == nullptr) {
                continue;
            }
            for (const char* list : {series.ranges, series.lengths}) {
                ListReader reader(list);
                for (ListItem item{}; reader.Next(item);) {
                    if (item.low > item.high || DecimalDigits(item.low) != item.digits) {
                        return false;
                    }
                }
                if (!reader.AtEnd()) {
                    return false;
                }
            }
        }
    }
    return true;
}
static_assert(TableIsWellFormed(), "every range and length of the issuer table reads whole");

#endif
