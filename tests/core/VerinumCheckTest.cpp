// Runs the real verinum-check through the shell with files for its standard streams, as a
// script would use it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace std::string_literals;

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs verinum-check with the given shell-quoted arguments and bytes on standard input.
Outcome RunCheck(const std::string& arguments, const std::string& input = "") {
    // Named after this process, so that parallel runs never share the files.
    const std::string base = testing::TempDir() + "verinum-check." + std::to_string(getpid());
    const std::string in = base + ".in";
    const std::string out = base + ".out";
    const std::string err = base + ".err";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command =
        "'" VERINUM_CHECK_PATH "' " + arguments + " <'" + in + "' >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    Outcome run{WEXITSTATUS(status), ReadFile(out), ReadFile(err)};
    for (const std::string& path : {in, out, err}) {
        std::remove(path.c_str());
    }
    return run;
}

TEST(VerinumCheck, ChecksEachArgument) {
    const Outcome run = RunCheck("4000-0000-0000-0002 '3400 0000 0000 009' 4000000000000003");
    EXPECT_EQ(run.out, "Valid VISA Card\nValid American Express\nInvalid Card Number\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
}

TEST(VerinumCheck, ExitsZeroWhenEveryNumberIsValid) {
    EXPECT_EQ(RunCheck("5500000000000004 201400000000000").exitCode, 0);
    EXPECT_EQ(RunCheck("", "5500000000000004\n201400000000000\n").exitCode, 0);
}

TEST(VerinumCheck, ReadsOneNumberPerInputLine) {
    // LF and CR LF end lines; a lone CR and a NUL are part of the number; the last line
    // needs no line end; an empty line is an empty number.
    const std::string input = "4000000000000002\r\n"
                              "340000000000009\n"
                              "\n"
                              "4000000000000\r02\n"
                              "400000000000\0"
                              "002\r\n"
                              "201400000000000"s;
    const Outcome run = RunCheck("--tsv", input);
    EXPECT_EQ(run.out, "4000000000000002\tValid VISA Card\t7\n"
                       "340000000000009\tValid American Express\t1\n"
                       "\tInvalid Card Number\t0\n"
                       "4000000000000\r02\tValid VISA Card\t7\n"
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

TEST(VerinumCheck, HandlesLinesLongerThanAnyBuffer) {
    // The first line's CR LF straddles a 64 KiB boundary; the second is 3 MiB long.
    const std::string straddling(65535, 'x');
    const std::string longLine(3 << 20, '4');
    const Outcome run = RunCheck("--tsv", straddling + "\r\n" + longLine + "\n5100000000000008");
    EXPECT_EQ(run.out, straddling + "\tInvalid Card Number\t0\n" + longLine +
                           "\tInvalid Card Number\t0\n5100000000000008\tValid MasterCard\t6\n");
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

TEST(VerinumCheck, RejectsUnknownOptions) {
    for (const char* option : {"--verbose", "-x", "-4000-0000-0000-0002"}) {
        const Outcome run = RunCheck("4000000000000002 "s + option);
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_EQ(run.out, "") << option;
        EXPECT_NE(run.err.find("unknown option '"s + option + "'"), std::string::npos) << run.err;
    }
}

TEST(VerinumCheck, ExplainsItsUse) {
    const Outcome run = RunCheck("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Usage: verinum-check", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("--tsv"), std::string::npos);
}

} // namespace
