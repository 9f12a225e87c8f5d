// Writes the input of the batch benchmark: card numbers one per line, as exports, test data
// and logs hold them. Every family of the issuer table and numbers of no family, lengths 12
// to 20, a share with a wrong check digit, about 30 % grouped with blanks or dashes, some with
// a letter or symbol in front or inside, and some lines ending in CR LF. The generator is our
// own and its seed fixed, so every run on every machine writes the same bytes.
//
// Usage: batch-input LINES FILE
#include "core/Luhn.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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

struct Family {
    const char* prefix;
    unsigned length;
    unsigned weight; // how often, among the family numbers
};

// Every prefix and length of the issuer table, VISA and MasterCard the most common.
constexpr Family kFamilies[] = {
    {"34", 15, 4},   {"37", 15, 4},   {"300", 14, 1},  {"301", 14, 1}, {"302", 14, 1},
    {"303", 14, 1},  {"304", 14, 1},  {"305", 14, 1},  {"36", 14, 2},  {"38", 14, 2},
    {"6011", 16, 6}, {"2014", 15, 2}, {"2149", 15, 2}, {"35", 16, 6},  {"2131", 15, 1},
    {"1800", 15, 1}, {"51", 16, 4},   {"52", 16, 4},   {"53", 16, 4},  {"54", 16, 4},
    {"55", 16, 4},   {"4", 13, 4},    {"4", 16, 30},
};

constexpr unsigned TotalWeight() {
    unsigned total = 0;
    for (const Family& family : kFamilies) {
        total += family.weight;
    }
    return total;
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

std::string FamilyNumber(Random& random) {
    unsigned pick = random.Below(TotalWeight());
    for (const Family& family : kFamilies) {
        if (pick < family.weight) {
            return Number(random, family.prefix, family.length, 12);
        }
        pick -= family.weight;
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

std::string Line(Random& random) {
    const unsigned kind = random.Below(100);
    std::string number = kind < 72   ? FamilyNumber(random)
                         : kind < 92 ? OtherNumber(random)
                                     : Marred(random, FamilyNumber(random));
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
    Random random(0x76657269u);
    for (long i = 0; i < lines; ++i) {
        const std::string line = Line(random);
        std::fwrite(line.data(), 1, line.size(), file);
    }
    if (std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    return 0;
}
