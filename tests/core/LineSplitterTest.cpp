// verinum-check's lines on each path, called directly, against the plain reading of the rule:
// a line ends at LF or CR LF, every other byte belongs to it, and the last one needs no end.
#include "tools/LineSplitter.h"

#include "tests/support/OnVectorPath.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> PlainLines(std::string_view lines) {
    std::vector<std::string_view> found;
    while (!lines.empty()) {
        const std::size_t lf = lines.find('\n');
        std::string_view line = lines.substr(0, lf);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        found.push_back(line);
        lines.remove_prefix(lf == std::string_view::npos ? lines.size() : lf + 1);
    }
    return found;
}

class LineSplitterOnPath : public OnVectorPath {
protected:
    // The same views, into the same bytes, as the plain reading finds.
    void ExpectPlainLines(LineSplitter& splitter, const std::string& lines) {
        const std::vector<std::string_view> expected = PlainLines(lines);
        const std::size_t count = splitter.Split(lines);
        ASSERT_EQ(count, expected.size());
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(splitter.Lines()[i].data(), expected[i].data()) << "line " << i;
            ASSERT_EQ(splitter.Lines()[i].size(), expected[i].size()) << "line " << i;
        }
    }
};

TEST_P(LineSplitterOnPath, FindsEveryLineAsThePlainReadingDoes) {
    // Runs of every length around the 64-byte words, of lines from empty (many LFs in one
    // word) to longer than two words, with CRs alone, before LFs and at the words' edges.
    std::mt19937 random(64);
    LineSplitter splitter(GetParam());
    for (int round = 0; round < 3000; ++round) {
        const std::size_t longest = std::size_t{1} << random() % 8;
        std::string lines;
        const std::size_t size = random() % 300;
        while (lines.size() < size) {
            lines += std::string(random() % longest, "0123456789 -\rx\0"[random() % 15]);
            lines += random() % 3 == 0 ? "\r\n" : "\n";
        }
        lines.resize(size);
        ExpectPlainLines(splitter, lines);
    }
}

TEST_P(LineSplitterOnPath, KeepsUpWithAWordOfNothingButLineEnds) {
    LineSplitter splitter(GetParam());
    ExpectPlainLines(splitter, std::string(1000, '\n'));
    ExpectPlainLines(splitter, "x" + std::string(130, '\n') + "x");
    std::string crLfs;
    for (int i = 0; i < 100; ++i) {
        crLfs += "\r\n";
    }
    ExpectPlainLines(splitter, crLfs);
    // After many lines, few: the views of the last run only.
    ExpectPlainLines(splitter, "4000000000000002");
    ExpectPlainLines(splitter, "");
}

INSTANTIATE_TEST_SUITE_P(Paths, LineSplitterOnPath, kEveryVectorPath, PathName);

} // namespace
