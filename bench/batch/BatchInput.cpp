// Writes the input of the batch benchmark: card numbers one per line, as exports, test data
// and logs hold them. Every range of the issuer table at its family's lengths, with its edges
// and the values just outside them, and numbers of no family, lengths 12 to 20, a share with a
// wrong check digit, about 30 % grouped with blanks or dashes, some with a letter or symbol in
// front or inside, and some lines ending in CR LF. The generator is our own and its seed fixed, so
// every run on every machine writes the same bytes.
//
// Usage: batch-input LINES FILE
#include "core/IssuerRanges.h"
#include "core/Luhn.h"

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// SplitMix64: tiny, and the same sequence everywhere, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // A number in [0, bound).
    unsigned Below(unsigned bound) { return static_cast<unsigned>(Next() % bound); }

    // True in `percent` cases out of 100.
    bool Percent(unsigned percent) { return Below(100) < percent; }

    char Digit() { return static_cast<char>('0' + Below(10)); }

private:
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

    std::uint64_t m_state;
};

// How often each family's numbers come, among the family numbers: VISA and MasterCard the
// most common, as in a shop's exports.
unsigned WeightOf(CardType type) {
    switch (type) {
    case CARD_VISA:
        return 40;
    case CARD_MASTERCARD:
        return 20;
    case CARD_AMEX:
    case CARD_DISCOVER:
        return 6;
    default:
        return 2;
    }
}

// Each range of the issuer table with the lengths of its series.
struct Series {
    ListItem range;
    std::vector<unsigned> lengths;
    unsigned weight; // the family's, shared among its ranges
};

std::vector<Series> AllSeries() {
    std::vector<Series> all;
    for (const Issuer& issuer : kIssuers) {
        unsigned ranges = 0;
        ForEachRange([&](const Issuer& of, const IssuerSeries&, const ListItem&) {
            ranges += &of == &issuer ? 1 : 0;
        });
        ForEachRange([&](const Issuer& of, const IssuerSeries& series, const ListItem& range) {
            if (&of != &issuer) {
                return;
            }
            std::vector<unsigned> lengths;
            for (unsigned n = 0; n < 32; ++n) {
                if ((LengthSet(series.lengths) >> n & 1) != 0) {
                    lengths.push_back(n);
                }
            }
            // Each range gets a share of its family's weight, at least 1.
            const unsigned weight = std::max(1u, WeightOf(issuer.type) * 8 / ranges);
            all.push_back({range, lengths, weight});
        });
    }
    return all;
}

// Letters and symbols that the first-character screen turns away.
constexpr char kScreened[] = "abcxyzABCXYZ!#$%&*()./:;?@[]{}|~";

// The digit that completes the mod-10 sum of the digits before it: the one that passes.
char CheckDigit(const std::string& digits) {
    for (char digit = '0'; digit < '9'; ++digit) {
        if (PassesLuhn(digits + digit)) {
            return digit;
        }
    }
    return '9';
}

// Digits after the prefix up to the length, then a check digit, wrong in `wrongPercent` cases.
std::string Number(Random& random, const std::string& prefix, unsigned length,
                   unsigned wrongPercent) {
    std::string digits = prefix;
    while (digits.size() + 1 < length) {
        digits += random.Digit();
    }
    const char check = CheckDigit(digits);
    digits += random.Percent(wrongPercent)
                  ? static_cast<char>('0' + (check - '0' + 1 + random.Below(9)) % 10)
                  : check;
    return digits;
}

// A number of a range at one of its family's lengths: mostly inside the range, one in five at
// its first or last value or just outside them.
std::string FamilyNumber(Random& random, const std::vector<Series>& all, unsigned totalWeight) {
    unsigned pick = random.Below(totalWeight);
    for (const Series& series : all) {
        if (pick >= series.weight) {
            pick -= series.weight;
            continue;
        }
        const ListItem& range = series.range;
        const std::uint32_t span = range.high - range.low + 1;
        std::uint32_t head = range.low + random.Below(span);
        if (random.Percent(20)) {
            const std::uint32_t edges[] = {range.low, range.high, range.low - 1, range.high + 1};
            head = edges[random.Below(4)];
        }
        std::string prefix = std::to_string(head);
        prefix.resize(std::min(prefix.size(), range.digits), '0');
        const unsigned length =
            series.lengths[random.Below(static_cast<unsigned>(series.lengths.size()))];
        return Number(random, prefix, length, 12);
    }
    return {};
}

// A number of no family: any length from 12 to 20, the check digit right half the time.
std::string OtherNumber(Random& random) {
    const std::string first(1, static_cast<char>('1' + random.Below(9)));
    return Number(random, first, 12 + random.Below(9), 50);
}

// A letter or symbol where a number does not have one.
std::string Marred(Random& random, std::string number) {
    const std::size_t inside = 1 + random.Below(static_cast<unsigned>(number.size() - 1));
    switch (random.Below(4)) {
    case 0:
        number[0] = kScreened[random.Below(sizeof kScreened - 1)];
        break;
    case 1:
        number[inside] = static_cast<char>('a' + random.Below(26));
        break;
    case 2:
        number.insert(0, 1, random.Percent(50) ? '+' : '_');
        break;
    default:
        number.insert(inside, 1, '\t');
        break;
    }
    return number;
}

// In groups of four (American Express and other 15-digit numbers 4-6-5), with blanks or
// dashes, now and then with a blank after the end.
std::string Grouped(Random& random, const std::string& number) {
    const char separator = random.Percent(60) ? ' ' : '-';
    std::string grouped;
    for (std::size_t i = 0; i < number.size(); ++i) {
        const bool groupStarts = number.size() == 15 ? i == 4 || i == 10 : i > 0 && i % 4 == 0;
        if (groupStarts) {
            grouped += separator;
        }
        grouped += number[i];
    }
    if (random.Percent(5)) {
        grouped += ' ';
    }
    return grouped;
}

std::string Line(Random& random, const std::vector<Series>& all, unsigned totalWeight) {
    const unsigned kind = random.Below(100);
    std::string number = kind < 72   ? FamilyNumber(random, all, totalWeight)
                         : kind < 92 ? OtherNumber(random)
                                     : Marred(random, FamilyNumber(random, all, totalWeight));
    if (random.Percent(30)) {
        number = Grouped(random, number);
    }
    number += random.Percent(12) ? "\r\n" : "\n";
    return number;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Usage: batch-input LINES FILE\n", stderr);
        return 2;
    }
    const long lines = std::strtol(argv[1], nullptr, 10);
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) {
        std::perror(argv[2]);
        return 2;
    }
    const std::vector<Series> all = AllSeries();
    unsigned totalWeight = 0;
    for (const Series& series : all) {
        totalWeight += series.weight;
    }
    Random random(0x76657269u);
    for (long i = 0; i < lines; ++i) {
        const std::string line = Line(random, all, totalWeight);
        std::fwrite(line.data(), 1, line.size(), file);
    }
    if (std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    return 0;
}
