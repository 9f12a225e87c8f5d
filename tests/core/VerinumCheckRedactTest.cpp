// verinum-check --redact as a log filter: the real program through files, pipes and the
// shell, its output held against the plain model of the rule (tests/support/RedactModel).
#include "tests/support/RedactModel.h"
#include "tests/support/ShellRun.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

// verinum-check --redact (and the other arguments) with the bytes as a file on standard input.
Outcome Redact(const std::string& input, const std::string& arguments = "") {
    const std::string in = ScratchBase() + ".in";
    std::ofstream(in, std::ios::binary) << input;
    const Outcome run =
        RunShell("'" VERINUM_CHECK_PATH "' --redact " + arguments + " <'" + in + "'");
    std::remove(in.c_str());
    return run;
}

struct Example {
    const char* name;
    std::string input;
    std::string output;
};

void PrintTo(const Example& example, std::ostream* out) {
    *out << example.name;
}

class RedactsByTheRule : public ::testing::TestWithParam<Example> {};

// Each output worked out by hand from the rule; the model must agree, or it is no model.
TEST_P(RedactsByTheRule, AsWorkedOutByHand) {
    const Example& example = GetParam();
    EXPECT_EQ(RedactedByModel(example.input), example.output) << "the model";
    const Outcome run = Redact(example.input);
    EXPECT_EQ(run.out, example.output);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

const Example kExamples[] = {
    {"Plain", "paid with 4111111111111111.\n", "paid with 411111******1111.\n"},
    {"GroupedWithBlanks", "card 4000 0000 0000 0002 ok\n", "card 4000 00** **** 0002 ok\n"},
    {"GroupedWithDashes", "4000-0000-0000-0002", "4000-00**-****-0002"},
    {"AmericanExpress", "378282246310005\r\n", "378282*****0005\r\n"},
    // Any prefix: the family table does not decide.
    {"UnknownFamily", "x 8000000000000003 y", "x 800000******0003 y"},
    {"ThirteenDigits", "4222222222222\n", "*********2222\n"},
    {"TwelveDigits", "422222222222\n", "422222222222\n"},
    {"NineteenDigits", "4000000000000000006\n", "400000*********0006\n"},
    {"TwentyDigitsIsAnId", "40000000000000000006\n", "40000000000000000006\n"},
    {"LongIdBeforeACard", "12345678901234567890123 4111111111111111",
     "12345678901234567890123 411111******1111"},
    {"TimeStampBefore", "10:00:01 4111 1111 1111 1111\n", "10:00:01 4111 11** **** 1111\n"},
    {"CountBefore", "qty 2 4111111111111111\n", "qty 2 411111******1111\n"},
    // Both 4111 1111 1111 1111 and 1111 1111 1111 2 pass: each hides its own middle.
    {"OverlappingNumbers", "4111 1111 1111 1111 2", "4111 **** **** *111 2"},
    {"DoubledSeparatorEndsTheRun", "4111--1111-1111-1111\n4111  1111 1111 1111",
     "4111--1111-1111-1111\n4111  1111 1111 1111"},
    {"SeparatorsAtTheEnds", "-4111-1111-1111-1111- ", "-4111-11**-****-1111- "},
    {"NextToLetters", "x4111111111111111y", "x411111******1111y"},
    {"FailsTheCheck", "4111111111111112 4111 1111 1111 1112",
     "4111111111111112 4111 1111 1111 1112"},
    {"BinaryBytes",
     "\0\xff"
     "4111111111111111\x1a\r"s,
     "\0\xff"
     "411111******1111\x1a\r"s},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(VerinumCheck, RedactsByTheRule, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VerinumCheckRedact, MatchesTheModelOnTheGeneratedLog) {
    const std::string log = ScratchBase() + ".log";
    ASSERT_EQ(std::system(("'" LOG_INPUT_PATH "' 100000 '" + log + "'").c_str()), 0);
    const std::string input = ReadFile(log);
    const Outcome run = RunShell("'" VERINUM_CHECK_PATH "' --redact <'" + log + "'");
    std::remove(log.c_str());
    const std::string expected = RedactedByModel(input);
    ASSERT_NE(expected, input) << "the log names no card number";
    EXPECT_TRUE(run.out == expected) << run.out.size() << " bytes of output";
    EXPECT_EQ(run.exitCode, 0);
}

// Text thick with digits and separators, with card numbers in it, so that the ends of the
// reads fall inside runs and numbers everywhere.
std::string DenseText(unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    const std::string cards[] = {"4111111111111111", "4111 1111 1111 1111", "378282246310005",
                                 "4222222222222",    "4000-0000-0000-0002", "4000000000000000006"};
    std::string text;
    while (text.size() < size) {
        const unsigned pick = random() % 100;
        if (pick < 8) {
            text += cards[random() % std::size(cards)];
        } else if (pick < 60) {
            text += static_cast<char>('0' + random() % 10);
        } else if (pick < 80) {
            text += " -"[random() % 2];
        } else {
            text += "x\n\r\0\xff:"[random() % 6];
        }
    }
    return text;
}

TEST(VerinumCheckRedact, MatchesTheModelWhereverTheReadsEnd) {
    const std::string input = DenseText(26, 1 << 20);
    const std::string expected = RedactedByModel(input);
    const Outcome fromFile = Redact(input);
    EXPECT_TRUE(fromFile.out == expected) << fromFile.out.size() << " bytes from the file";
    // Through a pipe, written in pieces of random sizes, so that the reads end elsewhere.
    const std::string in = ScratchBase() + ".dense";
    std::ofstream(in, std::ios::binary) << input;
    const Outcome fromPipe = RunShell("{ for n in 1 7 19 40 333 4097; do head -c $n; done; cat; } "
                                      "<'" +
                                      in + "' | '" VERINUM_CHECK_PATH "' --redact");
    std::remove(in.c_str());
    EXPECT_TRUE(fromPipe.out == expected) << fromPipe.out.size() << " bytes from the pipe";
}

TEST(VerinumCheckRedact, MasksANumberThatTheFirstReadCutsAnywhere) {
    // A file's first read ends after 64 KiB: the number stands across that place at every
    // offset, grouped and not.
    for (const std::string& number : {"4111 1111 1111 1111"s, "4000000000000000006"s}) {
        for (std::size_t before = 0; before <= number.size() + 1; ++before) {
            const std::string input = std::string((1 << 16) - before, 'x') + number + "\n";
            const Outcome run = Redact(input);
            EXPECT_TRUE(run.out == RedactedByModel(input)) << number << ", " << before;
            EXPECT_NE(run.out.find("**"), std::string::npos) << number << ", " << before;
        }
    }
}

TEST(VerinumCheckRedact, KeepsALongIdThatTheFirstReadCutsAnywhere) {
    // 20 digits are an id, not a card number, wherever the first read ends in them; their last
    // 19 pass the mod-10 check.
    const std::string id = "94000000000000000006";
    ASSERT_EQ(RedactedByModel("x" + id.substr(1)), "x400000*********0006");
    for (std::size_t before = 0; before <= id.size() + 1; ++before) {
        const std::string input = std::string((1 << 16) - before, 'x') + id + "\n";
        ASSERT_EQ(RedactedByModel(input), input);
        EXPECT_TRUE(Redact(input).out == input) << before;
    }
}

TEST(VerinumCheckRedact, MatchesTheModelWhateverTheReadsHoldBack) {
    // Each run is cut by the end of a read of 64 KiB at each of its bytes in turn, one read
    // after another, so that what a read holds back comes after what the read before held
    // back, mostly one byte longer. Every length held back comes so, from none to 37 bytes
    // (19 digits with a separator between each two). Among the bytes held back are digits of
    // a card number that began before them, masked already, which no later read finds again.
    const std::string runs[] = {
        "4111111 1 1 1 1 1 1 1 1 1 2 2 2 2 2 2 2 2 2 2",
        "4111 1111 1111 1111 2223 0000 0000",
        "0000000000000 000000 0 000000000000000000000000",
        "000 000 000 000 000 000 000 000 000",
    };
    constexpr std::size_t kRead = 1 << 16;
    std::string input;
    for (const std::string& run : runs) {
        for (std::size_t cut = 0; cut <= run.size(); ++cut) {
            const std::size_t edge = (input.size() / kRead + 1) * kRead;
            input.append(edge - cut - input.size(), 'x');
            input += run + "\n";
        }
    }
    const std::string expected = RedactedByModel(input);
    ASSERT_NE(expected, input);
    EXPECT_TRUE(Redact(input).out == expected);
}

// verinum-check --redact with pipes for its standard input and output.
class Filter {
public:
    Filter() {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        m_child = fork();
        if (m_child == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            for (int fd : {input[0], input[1], output[0], output[1]}) {
                close(fd);
            }
            execl(VERINUM_CHECK_PATH, VERINUM_CHECK_PATH, "--redact", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        m_toChild = input[1];
        m_fromChild = output[0];
    }

    ~Filter() {
        if (m_child > 0) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
        for (int fd : {m_toChild, m_fromChild}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }

    void Send(const std::string& text) {
        ASSERT_EQ(write(m_toChild, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Reads what it writes until `size` bytes have come in all, or could not have.
    std::string ReceiveUpTo(std::size_t size) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_received.size() < size) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{m_fromChild, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char buffer[4096];
            const ssize_t got = read(m_fromChild, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            m_received.append(buffer, static_cast<std::size_t>(got));
        }
        return m_received;
    }

    void EndInput() {
        close(m_toChild);
        m_toChild = -1;
    }

private:
    pid_t m_child = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    std::string m_received;
};

TEST(VerinumCheckRedact, HoldsBackOnlyTheRunThatMoreInputMayMake) {
    Filter filter;
    filter.Send("paid 12.50 with\n4111 1111 ");
    // What no later byte can change comes at once; the open run waits.
    EXPECT_EQ(filter.ReceiveUpTo(16), "paid 12.50 with\n");
    filter.Send("1111 1111 thanks\n");
    const std::string all = "paid 12.50 with\n4111 11** **** 1111 thanks\n";
    EXPECT_EQ(filter.ReceiveUpTo(all.size()), all);
    filter.EndInput();
    EXPECT_EQ(filter.ReceiveUpTo(all.size() + 1), all);
}

TEST(VerinumCheckRedact, KeepsToLittleMemoryOnALineOfAnyLength) {
    // A real limit on the address space (ulimit -v) far below the line: one group of 150 MB,
    // then a run of 4-digit groups of 20 MB, then a card number, and no line end anywhere.
    const std::string rest = ScratchBase() + ".rest";
    const Outcome run =
        RunShell("{ head -c 150000000 /dev/zero | tr '\\0' 4; printf ' '; "
                 "yes 4111 | tr '\\n' ' ' | head -c 20000000; printf 'x 4111111111111111'; } | "
                 "(ulimit -v 100000 && exec '" VERINUM_CHECK_PATH "' --redact) | "
                 "{ head -c 150000000 | tr -d 4 | wc -c; cat >'" +
                 rest + "'; }");
    const std::string output = ReadFile(rest);
    std::remove(rest.c_str());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "0\n") << "the long group passes unchanged";
    // What follows it is masked as the model masks the same text with a shorter group and
    // fewer 4-digit groups: the rule looks no further than 19 digits.
    std::string fourDigitGroups;
    while (fourDigitGroups.size() < 2000000) {
        fourDigitGroups += "4111 ";
    }
    const std::string expected =
        RedactedByModel(std::string(20, '4') + " " + fourDigitGroups + "x 4111111111111111")
            .substr(20);
    ASSERT_EQ(output.size(), 20000000u + 19);
    EXPECT_TRUE(output.substr(0, 1000000) == expected.substr(0, 1000000));
    EXPECT_TRUE(output.substr(output.size() - 1000000) ==
                expected.substr(expected.size() - 1000000));
    EXPECT_EQ(expected.substr(expected.size() - 18), "x 411111******1111");
}

TEST(VerinumCheckRedact, IsAUsageErrorWithAnotherOptionOrANumber) {
    for (const char* arguments : {"--tsv", "--tsv --mask", "--mask", "4111111111111111"}) {
        const Outcome run = Redact("4111111111111111\n", arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_NE(run.err.find("--redact takes no other option"), std::string::npos) << run.err;
    }
}

TEST(VerinumCheckRedact, HelpGivesTheRule) {
    const Outcome run = RunShell("'" VERINUM_CHECK_PATH "' --help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* words : {"verinum-check --redact", "single blanks or dashes",
                              "13 to 19 digits", "more than 19 digits"}) {
        EXPECT_NE(run.out.find(words), std::string::npos) << words;
    }
}

} // namespace
