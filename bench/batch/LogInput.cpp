// Writes the input of the --redact benchmark: an application's log, as verinum-check
// --redact cleans one. Lines with a time stamp, a level, a thread, and requests with their
// ids, paths, counts, amounts and durations; one line in 100 names a card number, of any
// prefix, 13 to 19 digits, grouped with blanks or dashes or not, its check digit now and
// then wrong; now and then a long numeric id that no card number holds, and a CR LF line end.
// The generator is our own and its seed fixed, so every run on every machine writes the same
// bytes.
//
// Usage: log-input LINES FILE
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

    bool Percent(unsigned percent) { return Below(100) < percent; }

    std::string Digits(unsigned count) {
        std::string digits;
        for (unsigned i = 0; i < count; ++i) {
            digits += static_cast<char>('0' + Below(10));
        }
        return digits;
    }

    std::string Hex(unsigned count) {
        std::string hex;
        for (unsigned i = 0; i < count; ++i) {
            hex += "0123456789abcdef"[Below(16)];
        }
        return hex;
    }

private:
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

    std::uint64_t m_state;
};

std::string TwoDigits(unsigned value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// The mod-10 check digit that completes `digits`, worked out here on its own.
char CheckDigit(const std::string& digits) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        unsigned digit = static_cast<unsigned>(digits[digits.size() - 1 - i] - '0');
        if (i % 2 == 0) {
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        }
        sum += digit;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string CardNumber(Random& random) {
    const unsigned length = 13 + random.Below(7);
    std::string number =
        std::string(1, static_cast<char>('1' + random.Below(9))) + random.Digits(length - 2);
    const char check = CheckDigit(number);
    number += random.Percent(15) ? static_cast<char>('0' + (check - '0' + 1) % 10) : check;
    if (random.Percent(40)) {
        const char separator = random.Percent(70) ? ' ' : '-';
        std::string grouped;
        for (std::size_t i = 0; i < number.size(); ++i) {
            if (i > 0 && i % 4 == 0) {
                grouped += separator;
            }
            grouped += number[i];
        }
        return grouped;
    }
    return number;
}

constexpr const char* kLevels[] = {"INFO ", "INFO ", "INFO ", "DEBUG", "WARN ", "ERROR"};
constexpr const char* kPaths[] = {"/api/orders/", "/api/users/", "/static/img/", "/api/cart/",
                                  "/checkout/"};

std::string Line(Random& random, unsigned long index) {
    const unsigned seconds = static_cast<unsigned>(index / 40);
    std::string line = "2026-12-" + TwoDigits(1 + seconds / 86400 % 28) + " " +
                       TwoDigits(seconds / 3600 % 24) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
                       TwoDigits(seconds % 60) + "." + random.Digits(3) + " " +
                       kLevels[random.Below(6)] + " [worker-" + std::to_string(random.Below(16)) +
                       "] ";
    if (random.Below(100) == 0) {
        line += "payment declined for card " + CardNumber(random) + ", amount " +
                std::to_string(random.Below(500)) + "." + random.Digits(2) + " EUR, order " +
                random.Digits(8);
    } else {
        switch (random.Below(4)) {
        case 0:
            line += "GET " + std::string(kPaths[random.Below(5)]) + random.Digits(6) +
                    " user=" + std::to_string(random.Below(100000)) + " status 200 in " +
                    std::to_string(random.Below(900)) + " ms";
            break;
        case 1:
            line += "session " + random.Hex(16) + " opened from 10." +
                    std::to_string(random.Below(256)) + "." + std::to_string(random.Below(256)) +
                    "." + std::to_string(random.Below(256)) + " port " +
                    std::to_string(random.Below(65536));
            break;
        case 2:
            line += "cart " + random.Digits(8) + " holds " + std::to_string(random.Below(20)) +
                    " items, total " + std::to_string(random.Below(900)) + "." + random.Digits(2) +
                    " (request " + random.Hex(8) + "-" + random.Hex(4) + ")";
            break;
        default:
            line += "trace " + random.Digits(random.Percent(50) ? 20 : 22) + " span " +
                    random.Hex(12) + " done, queue depth " + std::to_string(random.Below(64));
            break;
        }
    }
    line += random.Percent(5) ? "\r\n" : "\n";
    return line;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Usage: log-input LINES FILE\n", stderr);
        return 2;
    }
    const unsigned long lines = std::strtoul(argv[1], nullptr, 10);
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) {
        std::perror(argv[2]);
        return 2;
    }
    Random random(0x6c6f6773u);
    for (unsigned long i = 0; i < lines; ++i) {
        const std::string line = Line(random, i);
        std::fwrite(line.data(), 1, line.size(), file);
    }
    if (std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    return 0;
}
