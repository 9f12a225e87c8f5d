// verinum-check --redact on both of its paths, called directly: the scan for runs made 64
// bytes at a time with SSE2, and byte by byte, as on a processor without it.
#include "tools/Redactor.h"

#include <gtest/gtest.h>

#include <cpuid.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define getpid _getpid
#define open _open
#define close _close
#else
#include <unistd.h>
#endif

namespace {

// Two processors as they report themselves: one with SSE2 and nothing newer, and one with
// every extension but SSE2.
constexpr CpuFeatures kSse2Alone{bit_SSE2, 0};
constexpr CpuFeatures kAllButSse2{~unsigned{bit_SSE2}, ~0u};

// The whole output of a Redactor on the file at `path`.
std::string Redacted(const std::string& path, VectorPath vectorPath) {
#ifdef _WIN32
    const int input = open(path.c_str(), _O_RDONLY | _O_BINARY);
#else
    const int input = open(path.c_str(), O_RDONLY);
#endif
    EXPECT_GE(input, 0) << path;
    Redactor redactor(input, vectorPath);
    std::string out;
    std::string_view part;
    while (redactor.Next(part)) {
        out.append(part);
    }
    close(input);
    EXPECT_EQ(redactor.Error(), 0);
    return out;
}

TEST(Redactor, IsTheSameOnBothPaths) {
    if (BestVectorPath() == VectorPath::kPlain) {
        GTEST_SKIP() << "this processor has no SSE2";
    }
    // Text thick with digits and separators, card numbers among them, and the bytes beside
    // the digits' range: every 64-byte chunk holds runs that begin, end or cross its edges.
    const char* const kCards[] = {"4111111111111111", "4111 1111 1111 1111", "5500-0000-0000-0004",
                                  "340000000000009", "4222222222222"};
    const char kBytes[] = "0123456789 - -/:a\n\r\t\x7f\xe9";
    std::mt19937 random(64);
    std::string text;
    while (text.size() < (1u << 20)) {
        if (random() % 8 == 0) {
            text += kCards[random() % (sizeof kCards / sizeof *kCards)];
        } else {
            text += kBytes[random() % (sizeof kBytes - 1)];
        }
    }
    const std::string path = "redactor-paths-" + std::to_string(getpid()) + ".txt";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    ASSERT_EQ(std::fclose(file), 0);

    // Each on the path chosen for it.
    const std::string plain = Redacted(path, BestVectorPathFor(kAllButSse2));
    const std::string sse2 = Redacted(path, BestVectorPathFor(kSse2Alone));
    std::remove(path.c_str());
    ASSERT_EQ(plain.size(), text.size());
    EXPECT_NE(plain, text) << "no card number was masked";
    EXPECT_TRUE(plain == sse2) << "the paths differ first at byte "
                               << std::mismatch(plain.begin(), plain.end(), sse2.begin()).first -
                                      plain.begin();
}

} // namespace
