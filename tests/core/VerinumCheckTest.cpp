// Runs the real verinum-check through the shell with files and pipes for its standard
// streams, as a script would use it, and on a pseudo-terminal, as a person would.
#include "core/CardVerdict.h"
#include "core/IssuerTable.h"
#include "core/VectorPath.h"
#include "tests/support/IssuerModel.h"
#include "tests/support/ShellRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Runs verinum-check with the given shell-quoted arguments and bytes on standard input.
Outcome RunCheck(const std::string& arguments, const std::string& input = "") {
    const std::string in = ScratchBase() + ".in";
    std::ofstream(in, std::ios::binary) << input;
    const Outcome run = RunShell("'" VERINUM_CHECK_PATH "' " + arguments + " <'" + in + "'");
    std::remove(in.c_str());
    return run;
}

TEST(VerinumCheck, ChecksEachArgument) {
    const Outcome run = RunCheck("4000-0000-0000-0002 '3400 0000 0000 009' 4000000000000003");
    EXPECT_EQ(run.out, "Valid VISA Card\nValid American Express\nInvalid Card Number\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
}

TEST(VerinumCheck, TakesALoneDashAsANumber) {
    const Outcome run = RunCheck("-");
    EXPECT_EQ(run.out, "Invalid Card Number\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
}

TEST(VerinumCheck, ExitsZeroWhenEveryNumberIsValid) {
    EXPECT_EQ(RunCheck("5500000000000004 201400000000000").exitCode, 0);
    EXPECT_EQ(RunCheck("", "5500000000000004\n201400000000000\n").exitCode, 0);
}

TEST(VerinumCheck, ReadsOneNumberPerInputLine) {
    // LF and CR LF end lines; a lone CR, a tab and a NUL are part of the number, the first
    // two escaped in its field; the last line needs no line end; an empty line is an empty
    // number, whichever its line end.
    const std::string input = "4000000000000002\r\n"
                              "340000000000009\n"
                              "\n"
                              "\r\n"
                              "4000000000000\r02\n"
                              "4000000000000\t02\n"
                              "400000000000\0"
                              "002\r\n"
                              "201400000000000"s;
    const Outcome run = RunCheck("--tsv", input);
    EXPECT_EQ(run.out, "4000000000000002\tValid VISA Card\t7\n"
                       "340000000000009\tValid American Express\t1\n"
                       "\tInvalid Card Number\t0\n"
                       "\tInvalid Card Number\t0\n"
                       "4000000000000\\r02\tValid VISA Card\t7\n"
                       "4000000000000\\t02\tValid VISA Card\t7\n"
                       "400000000000\0"
                       "002\tValid VISA Card\t7\n"
                       "201400000000000\tValid Enroute Card\t4\n"s);
    EXPECT_EQ(run.exitCode, 1);
}

TEST(VerinumCheck, TsvKeepsTheNumberAsGiven) {
    const Outcome run = RunCheck("--tsv '6011 0000 0000 0004' 30000000000004 -- -30600000000001");
    EXPECT_EQ(run.out, "6011 0000 0000 0004\tValid Discover Card\t3\n"
                       "30000000000004\tValid Diners/Carte Blanche\t2\n"
                       "-30600000000001\tInvalid Card Number\t0\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(VerinumCheck, TsvGivesTheCodesOfTodaysFamilies) {
    const Outcome run = RunCheck("--tsv 6200000000000005 '4532 2616 1547 6013 542' "
                                 "5060995764815772 3400000000000000");
    EXPECT_EQ(run.out, "6200000000000005\tValid UnionPay Card\t14\n"
                       "4532 2616 1547 6013 542\tValid VISA Card\t7\n"
                       "5060995764815772\tValid Verve Card\t15\n"
                       "3400000000000000\tInvalid Card Number\t0\n");
    EXPECT_EQ(run.exitCode, 1);
}

// The model's values of a list as the issuer list writes them: "a-b" for a run, ", " between.
std::string Written(const std::vector<std::string>& values) {
    std::string written;
    for (std::size_t i = 0; i < values.size(); ++i) {
        written += (i > 0 ? ", " : "") + values[i];
    }
    return written;
}

std::string RangesOf(const ModelFamily& family) {
    std::vector<std::string> ranges;
    for (const ModelRange& range : family.ranges) {
        ranges.push_back(range.first == range.last ? range.first : range.first + "-" + range.last);
    }
    return Written(ranges);
}

std::string LengthsOf(const ModelFamily& family) {
    std::vector<std::string> runs;
    const std::vector<int>& n = family.lengths;
    for (std::size_t i = 0; i < n.size();) {
        std::size_t j = i;
        while (j + 1 < n.size() && n[j + 1] == n[j] + 1) {
            ++j;
        }
        // A run of three or more is written as one, as the issuers' list does.
        if (j >= i + 2) {
            runs.push_back(std::to_string(n[i]) + "-" + std::to_string(n[j]));
            i = j + 1;
        } else {
            runs.push_back(std::to_string(n[i++]));
        }
    }
    return Written(runs);
}

TEST(VerinumCheck, ListsTheFamiliesOfTheIssuerTable) {
    // The model's rows in code order; a family of two rows (JCB) lists both on its line.
    std::string expected;
    for (int code = CARD_AMEX; code < kCardTypeCount; ++code) {
        std::string ranges;
        std::string lengths;
        for (const ModelFamily& family : ModelFamilies()) {
            if (family.type == code) {
                ranges += (ranges.empty() ? "" : "; ") + RangesOf(family);
                lengths += (lengths.empty() ? "" : "; ") + LengthsOf(family);
            }
        }
        expected += std::to_string(code) + "\t" + FindIssuer(static_cast<CardType>(code))->name +
                    "\t" + ranges + "\t" + lengths + "\t" + (code == CARD_ENROUTE ? "no" : "yes") +
                    "\n";
    }
    const Outcome run = RunCheck("--families", "4000000000000003\n");
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

// The README's table of the families, row by row: the code, the ranges and the lengths.
TEST(VerinumCheck, ListsTheFamiliesAsTheReadmeDoes) {
    std::ifstream readme(README_PATH);
    ASSERT_TRUE(readme) << README_PATH;
    std::string documented;
    for (std::string line; std::getline(readme, line);) {
        // | code | family | verdict | leading digits | lengths |
        std::vector<std::string> cells;
        for (std::size_t at = line.find('|'); at != std::string::npos;) {
            const std::size_t next = line.find('|', at + 1);
            if (next == std::string::npos) {
                break;
            }
            const std::string cell = line.substr(at + 1, next - at - 1);
            cells.push_back(cell.substr(1, cell.size() - 2));
            at = next;
        }
        if (cells.size() == 5 && !cells[0].empty() && std::isdigit(cells[0][0])) {
            documented += cells[0] + "\t" + cells[3] + "\t" + cells[4] + "\n";
        }
    }
    std::string listed;
    std::istringstream listing(RunCheck("--families").out);
    for (std::string line; std::getline(listing, line);) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');) {
            fields.push_back(field);
        }
        ASSERT_EQ(fields.size(), 5u) << line;
        listed += fields[0] + "\t" + fields[2] + "\t" + fields[3] + "\n";
    }
    EXPECT_EQ(documented, listed);
}

TEST(VerinumCheck, TsvGivesEveryNumberOneRowOfThreeFields) {
    // Single quotes pass the tab, the LF and the backslash to the program as they are.
    const Outcome run =
        RunCheck("--tsv '4111\t111111111111' '4111111111111111\n' '\r4\\1' -- '-\\t'");
    EXPECT_EQ(run.out, "4111\\t111111111111\tInvalid Card Number\t0\n"
                       "4111111111111111\\n\tInvalid Card Number\t0\n"
                       "\\r4\\\\1\tInvalid Card Number\t0\n"
                       "-\\\\t\tInvalid Card Number\t0\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(VerinumCheck, MaskShowsAtMostTheFirstSixAndTheLastFourDigits) {
    struct Case {
        std::string number;
        std::string row; // for the whole number, whose verdict it keeps
    };
    const Case cases[] = {
        {"4000-0000-0000-0002", "4000-00**-****-0002\tValid VISA Card\t7"},
        {"3400 0000 0000 009", "3400 00** ***0 009\tValid American Express\t1"},
        {"30000000000004", "300000****0004\tValid Diners/Carte Blanche\t2"},
        {"4000000000006", "*********0006\tValid VISA Card\t7"},
        {"12345678901234567890", "123456**********7890\tInvalid Card Number\t0"},
        {"x40a00\\00000000000002", "x40a00\\\\00********0002\tInvalid Card Number\t0"},
        // The bytes just outside the digits' range, '/' and ':', are no digits.
        {"4000:0000:0000:0002", "4000:00**:****:0002\tInvalid Card Number\t7"},
        {"/4000/0000/0000/0002/", "/4000/00**/****/0002/\tInvalid Card Number\t0"},
        // Longer than the fields made at once, and with nothing to escape: a fixed-width
        // export's blanks.
        {"4000 0000 0000 0002              ",
         "4000 00** **** 0002              \tValid VISA Card\t7"},
        {"12345", "*2345\tInvalid Card Number\t0"},
        {"1234", "1234\tInvalid Card Number\t0"},
        {"", "\tInvalid Card Number\t0"},
    };
    std::string arguments = "--tsv --mask";
    std::string lines;
    std::string rows;
    for (const Case& c : cases) {
        arguments += " '" + c.number + "'";
        lines += c.number + "\n";
        rows += c.row + "\n";
    }
    const Outcome fromArguments = RunCheck(arguments);
    EXPECT_EQ(fromArguments.out, rows);
    EXPECT_EQ(fromArguments.exitCode, 1);
    EXPECT_EQ(RunCheck("--tsv --mask", lines).out, rows);
    EXPECT_EQ(RunCheck("--mask 4000000000000002").exitCode, 2);
}

TEST(VerinumCheck, HandlesLinesLongerThanAnyBuffer) {
    // The first line's CR LF straddles a 64 KiB boundary; the second is 3 MiB long.
    const std::string straddling(65535, 'x');
    const std::string longLine(3 << 20, '4');
    const Outcome run = RunCheck("--tsv", straddling + "\r\n" + longLine + "\n5100000000000008");
    EXPECT_EQ(run.out, straddling + "\tInvalid Card Number\t0\n" + longLine +
                           "\tInvalid Card Number\t0\n5100000000000008\tValid MasterCard\t6\n");
    // Masked and escaped, the long line's field is twice its length, written in parts.
    std::string tabbed(3 << 20, '4');
    tabbed[1 << 20] = '\t';
    const Outcome masked = RunCheck("--tsv --mask", tabbed);
    EXPECT_TRUE(masked.out == "444444" + std::string(1 << 20, '*').substr(6) + "\\t" +
                                  std::string((2 << 20) - 5, '*') +
                                  "4444\tInvalid Card Number\t0\n")
        << masked.out.size() << " bytes of output";
}

TEST(VerinumCheck, GivesTheSameVerdictsFromAFileAsFromAPipe) {
    // A regular file is read as a pipe is, but its reads come whole where a pipe's may come
    // in pieces: short lines over many blocks, a line longer than a block and a last line
    // without its LF come out the same either way, and a file is taken from where its
    // descriptor stands, past a line a script read.
    std::string input;
    for (int i = 0; i < 20000; ++i) {
        input += i % 3 == 0 ? "4000-0000-0000-0002\r\n" : "5500 0000 0000 0005\n";
    }
    input += std::string(200000, '4') + "\n340000000000009";
    const std::string in = ScratchBase() + ".in";
    std::ofstream(in, std::ios::binary) << input;
    const std::string check = "'" VERINUM_CHECK_PATH "' --tsv";
    const Outcome fromFile = RunShell(check + " <'" + in + "'");
    const Outcome fromPipe = RunShell("cat '" + in + "' | " + check);
    const Outcome afterFirstLine = RunShell("{ read -r first; exec " + check + "; } <'" + in + "'");
    std::remove(in.c_str());
    EXPECT_EQ(std::count(fromPipe.out.begin(), fromPipe.out.end(), '\n'), 20002);
    EXPECT_TRUE(fromFile.out == fromPipe.out) << fromFile.out.size() << " bytes from the file";
    EXPECT_EQ(fromFile.exitCode, 1);
    EXPECT_EQ(fromPipe.exitCode, 1);
    EXPECT_TRUE(afterFirstLine.out == fromPipe.out.substr(fromPipe.out.find('\n') + 1))
        << afterFirstLine.out.size() << " bytes after the first line";
}

TEST(VerinumCheck, ChecksAMillionLines) {
    std::string input;
    for (int i = 0; i < 1000000; ++i) {
        input += i % 2 == 0 ? "4000-0000-0000-0002\n" : "4000 0000 0000 0003\r\n";
    }
    const Outcome run = RunCheck("", input);
    std::string expected;
    for (int i = 0; i < 1000000; ++i) {
        expected += i % 2 == 0 ? "Valid VISA Card\n" : "Invalid Card Number\n";
    }
    EXPECT_TRUE(run.out == expected) << run.out.size() << " bytes of output";
    EXPECT_EQ(run.exitCode, 1);
}

// The number field of --tsv: with `mask`, the digits past the first six (when there are at
// least 14) and before the last four are '*'; a tab is escaped.
std::string FieldOf(const std::string& number, bool mask) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto digits =
        static_cast<std::size_t>(std::count_if(number.begin(), number.end(), isDigit));
    const std::size_t shownHead = digits >= 14 ? 6 : 0;
    std::size_t place = 0;
    std::string field;
    for (const char c : number) {
        if (c == '\t') {
            field += "\\t";
        } else if (isDigit(c) && mask && place >= shownHead && place + 4 < digits) {
            field += '*';
        } else {
            field += c;
        }
        place += isDigit(c);
    }
    return field;
}

TEST(VerinumCheck, GivesTheDialogsVerdictOnEveryLineOfABigMixedInput) {
    // Lines of every family, grouped or not, with stray characters and either line end,
    // enough of them to fill many blocks of input.
    const char* const prefixes[] = {"34",   "37",   "30",     "36",       "38",     "6011",
                                    "2014", "2149", "3",      "2131",     "1800",   "5",
                                    "4",    "2221", "65",     "62",       "401178", "5067",
                                    "6373", "9792", "506099", "63743358", ""};
    std::mt19937 random(15);
    std::string input;
    std::string expected;
    std::string expectedMasked;
    bool allValid = true;
    for (int i = 0; i < 200000; ++i) {
        std::string number = prefixes[random() % std::size(prefixes)];
        const std::size_t length = 11 + random() % 10;
        while (number.size() < length) {
            number += static_cast<char>('0' + random() % 10);
            if (random() % 6 == 0) {
                number += "- a\t"[random() % 4];
            }
        }
        const CardVerdict verdict = EvaluateCard(number);
        allValid = allValid && verdict.message != kInvalidCardMessage;
        input += number + (random() % 4 == 0 ? "\r\n" : "\n");
        const std::string row =
            "\t"s + verdict.message + '\t' + std::to_string(verdict.cardType) + '\n';
        expected += FieldOf(number, false) + row;
        expectedMasked += FieldOf(number, true) + row;
    }
    const Outcome run = RunCheck("--tsv", input);
    EXPECT_TRUE(run.out == expected) << run.out.size() << " bytes of output";
    EXPECT_EQ(run.exitCode, allValid ? 0 : 1);
    const Outcome masked = RunCheck("--tsv --mask", input);
    EXPECT_TRUE(masked.out == expectedMasked) << masked.out.size() << " bytes of masked output";
}

TEST(VerinumCheck, ALineTooLongForMemoryEndsWithAMessageNotACrash) {
    // A real limit on the address space (ulimit -v, that is RLIMIT_AS) makes the line
    // outgrow the memory, as a 32-bit process runs out long before a 64-bit one. The
    // verdict before it still comes out.
    const Outcome run = RunShell("{ echo 4000000000000002; head -c 400000000 /dev/zero; } | "
                                 "(ulimit -v 100000 && exec '" VERINUM_CHECK_PATH "')");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "Valid VISA Card\n");
    EXPECT_EQ(run.err, "verinum-check: an input line is too long to hold in memory\n");
}

// Failures that end the run at once with a message and exit status 2. Each command prints
// verinum-check's exit status after its error output; `timeout` turns a hang into status 124.
struct Stop {
    const char* name;
    const char* command; // $c is verinum-check
    std::string out;
    std::string err;
};

void PrintTo(const Stop& stop, std::ostream* out) {
    *out << stop.name;
}

class StopsAtOnce : public ::testing::TestWithParam<Stop> {};

TEST_P(StopsAtOnce, WithItsReasonAndStatus) {
    const Outcome run = RunShell("c='" VERINUM_CHECK_PATH "'; "s + GetParam().command);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, GetParam().err);
}

const Stop kStops[] = {
    {"FullDisk", "yes 4111111111111111 | { timeout 20 \"$c\" >/dev/full; echo exit $? >&2; }", "",
     "verinum-check: cannot write standard output: No space left on device\nexit 2\n"},
    // What a closed pipe always gives on Windows, which has no SIGPIPE.
    {"ClosedPipeWithSigpipeIgnored",
     "trap '' PIPE; yes 4111111111111111 2>/dev/null | "
     "{ timeout 20 \"$c\"; echo exit $? >&2; } | head -n 1",
     "Valid VISA Card\n", "verinum-check: cannot write standard output: Broken pipe\nexit 2\n"},
    {"ClosedPipe", "yes 4111111111111111 | { timeout 20 \"$c\"; echo exit $? >&2; } | head -n 1",
     "Valid VISA Card\n", "exit 141\n"},
    {"HelpToAClosedOutput", "\"$c\" --help >&-; echo exit $? >&2", "",
     "verinum-check: cannot write standard output: Bad file descriptor\nexit 2\n"},
    {"InputADirectory", "timeout 20 \"$c\" </; echo exit $? >&2", "",
     "verinum-check: cannot read standard input: Is a directory\nexit 2\n"},
    // --redact stops the same way.
    {"RedactFullDisk",
     "yes 4111111111111111 | { timeout 20 \"$c\" --redact >/dev/full; echo exit $? >&2; }", "",
     "verinum-check: cannot write standard output: No space left on device\nexit 2\n"},
    {"RedactInputADirectory", "timeout 20 \"$c\" --redact </; echo exit $? >&2", "",
     "verinum-check: cannot read standard input: Is a directory\nexit 2\n"},
    // As every filter on Linux: a reader that stops early ends it by the signal, silently.
    {"RedactClosedPipe",
     "yes 4111111111111111 | { timeout 20 \"$c\" --redact; echo exit $? >&2; } | head -n 1",
     "411111******1111\n", "exit 141\n"},
};

INSTANTIATE_TEST_SUITE_P(VerinumCheck, StopsAtOnce, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

// An input that fails after it has sent `sent`: the descriptor to read, open in this process.
struct FailingInput {
    const char* name;
    int (*make)(const std::string& sent);
    const char* reason;
};

void PrintTo(const FailingInput& input, std::ostream* out) {
    *out << input.name;
}

// A pseudo-terminal's master side fails with EIO once the other side is closed. A terminal
// makes verinum-check write each verdict at once.
int TerminalThatHangsUp(const std::string& sent) {
    int master = -1;
    int terminal = -1;
    if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) {
        return -1;
    }
    termios raw{};
    tcgetattr(terminal, &raw);
    cfmakeraw(&raw);
    tcsetattr(terminal, TCSANOW, &raw);
    EXPECT_EQ(write(terminal, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    close(terminal);
    return master;
}

// A stream socket whose peer closes with bytes it never read: the next read after what it
// sent fails with ECONNRESET. No terminal, so the verdicts wait in verinum-check's buffer.
int SocketThatResets(const std::string& sent) {
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        return -1;
    }
    EXPECT_EQ(write(ends[0], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    EXPECT_EQ(write(ends[1], "x", 1), 1); // left unread by the peer
    close(ends[0]);
    return ends[1];
}

class FailedRead : public ::testing::TestWithParam<FailingInput> {};

TEST_P(FailedRead, KeepsTheVerdictsBeforeItAndGivesNoneForTheUnfinishedLine) {
    // The bytes after the last LF may be the head of a longer number that was never read.
    const int input = GetParam().make("4000000000000002\n4111111111111111");
    // Handed down as it is: opening /dev/fd/N would make a new terminal. The shell takes
    // descriptors up to 9.
    ASSERT_GE(input, 0);
    ASSERT_LE(input, 9);
    const Outcome run =
        RunShell("timeout 20 '" VERINUM_CHECK_PATH "' --tsv <&" + std::to_string(input));
    close(input);
    EXPECT_EQ(run.out, "4000000000000002\tValid VISA Card\t7\n");
    EXPECT_EQ(run.err, "verinum-check: cannot read standard input: "s + GetParam().reason + "\n");
    EXPECT_EQ(run.exitCode, 2);
}

INSTANTIATE_TEST_SUITE_P(
    VerinumCheck, FailedRead,
    ::testing::Values(FailingInput{"Terminal", TerminalThatHangsUp, "Input/output error"},
                      FailingInput{"Socket", SocketThatResets, "Connection reset by peer"}),
    [](const auto& info) { return std::string(info.param.name); });

// verinum-check with a pseudo-terminal for standard input, standard output or both, and a
// pipe for the other: a person typing numbers, or reading the verdicts of a slow producer.
struct TerminalSides {
    const char* name;
    bool input;
    bool output;
};

void PrintTo(const TerminalSides& sides, std::ostream* out) {
    *out << sides.name;
}

class TerminalSession {
public:
    explicit TerminalSession(const TerminalSides& sides) : m_sides(sides) {
        int terminal = -1;
        int inputPipe[2] = {-1, -1};
        int outputPipe[2] = {-1, -1};
        if (openpty(&m_master, &terminal, nullptr, nullptr, nullptr) != 0 || pipe(inputPipe) != 0 ||
            pipe(outputPipe) != 0) {
            ADD_FAILURE() << "no pseudo-terminal or pipe";
            return;
        }
        m_child = fork();
        if (m_child == 0) {
            setsid();
            dup2(sides.input ? terminal : inputPipe[0], STDIN_FILENO);
            dup2(sides.output ? terminal : outputPipe[1], STDOUT_FILENO);
            for (int fd :
                 {m_master, terminal, inputPipe[0], inputPipe[1], outputPipe[0], outputPipe[1]}) {
                close(fd);
            }
            execl(VERINUM_CHECK_PATH, VERINUM_CHECK_PATH, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(terminal);
        close(inputPipe[0]);
        close(outputPipe[1]);
        m_toChild = sides.input ? m_master : inputPipe[1];
        m_fromChild = sides.output ? m_master : outputPipe[0];
        if (!sides.input) {
            m_pipeIn = inputPipe[1];
        } else {
            close(inputPipe[1]);
        }
        if (!sides.output) {
            m_pipeOut = outputPipe[0];
        } else {
            close(outputPipe[0]);
        }
    }

    ~TerminalSession() {
        if (m_child > 0) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
        for (int fd : {m_master, m_pipeIn, m_pipeOut}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }

    void Type(const std::string& text) {
        ASSERT_EQ(write(m_toChild, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Reads what the child writes until the text has come, or until it could not have.
    bool WaitFor(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_received.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{m_fromChild, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            char buffer[4096];
            const ssize_t got = read(m_fromChild, buffer, sizeof buffer);
            if (got <= 0) {
                return false;
            }
            m_received.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

    // Ends the input as the person or the producer would, and waits for the exit status.
    int EndInput() {
        if (m_sides.input) {
            Type("\x04"); // Ctrl+D at the start of a line
        } else {
            close(m_pipeIn);
            m_pipeIn = -1;
        }
        // Waits a bounded time, so that a child that never sees the end fails the test
        // instead of hanging it; the destructor then ends the child.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (waitpid(m_child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                return -1;
            }
            poll(nullptr, 0, 10);
        }
        m_child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& Received() const { return m_received; }

private:
    TerminalSides m_sides;
    pid_t m_child = -1;
    int m_master = -1;
    int m_pipeIn = -1;
    int m_pipeOut = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    std::string m_received;
};

class AtATerminal : public ::testing::TestWithParam<TerminalSides> {};

TEST_P(AtATerminal, EachVerdictComesAsSoonAsItsLineIsRead) {
    TerminalSession session(GetParam());
    session.Type("4000000000000002\n");
    ASSERT_TRUE(session.WaitFor("Valid VISA Card"))
        << "while the input is open: " << session.Received();
    session.Type("4000000000000003\n");
    EXPECT_TRUE(session.WaitFor("Invalid Card Number")) << session.Received();
    EXPECT_EQ(session.EndInput(), 1);
}

INSTANTIATE_TEST_SUITE_P(Streams, AtATerminal,
                         ::testing::Values(TerminalSides{"InputAndOutput", true, true},
                                           TerminalSides{"InputOnly", true, false},
                                           TerminalSides{"OutputOnly", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VerinumCheck, RejectsUnknownOptions) {
    for (const char* option : {"--verbose", "-x", "-4000-0000-0000-0002"}) {
        const Outcome run = RunCheck("4000000000000002 "s + option);
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_EQ(run.out, "") << option;
        EXPECT_NE(run.err.find("unknown option '"s + option + "'"), std::string::npos) << run.err;
    }
}

TEST(VerinumCheck, NamesItsVersionAndTheVectorPathItTakes) {
    // Every x86-64 processor has SSE2, and many AVX2: the path is the one the core finds
    // here. Numbers and input around it are left alone.
    const Outcome run = RunCheck("4000000000000003 --version", "4000000000000003\n");
    EXPECT_NE(BestVectorPath(), VectorPath::kPlain);
    EXPECT_EQ(run.out, "verinum-check (Verinum) " VERINUM_VERSION "\ncheck path: "s +
                           NameOf(BestVectorPath()) + "\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

TEST(VerinumCheck, ExplainsItsUseAndDoesNothingElse) {
    // Numbers around it and input waiting are left alone: --help ends the program.
    const Outcome run = RunCheck("4000000000000003 --help 5500000000000004", "4000000000000003\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Usage: verinum-check", 0), 0u) << run.out;
    for (const char* option : {"--tsv", "--mask", "--version", "--help", "--families"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    // Every code with its family, the words of a line broken anywhere by a line end.
    std::string flowing = run.out;
    std::replace(flowing.begin(), flowing.end(), '\n', ' ');
    EXPECT_NE(flowing.find("0 unknown, "), std::string::npos);
    for (int code = CARD_AMEX; code < kCardTypeCount; ++code) {
        const std::string item =
            std::to_string(code) + " " + FindIssuer(static_cast<CardType>(code))->name;
        EXPECT_NE(flowing.find(item), std::string::npos) << item;
    }
    EXPECT_EQ(run.out.find("Card Number\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

} // namespace
