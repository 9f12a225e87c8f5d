// Runs the shipped verinum-check.exe as cmd and PowerShell run it: its standard streams are
// files and pipes, and a pipe's reader may stop reading early, as `more` or
// `Select-Object -First 1` do. It must give the bytes and exit codes it gives on Linux.
//
// Usage: shipped_verinum_check_tests VERINUM_CHECK_EXE [gtest options]
#include "core/VectorPath.h"
#include "tests/support/RedactModel.h"
#include "tests/ui/support/TimeScale.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>

namespace {

using namespace std::string_literals;

std::string g_check; // the exe under test

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    Handle(Handle&& other) noexcept
        : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }

    HANDLE Get() const { return m_handle; }
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }

    void Close() {
        if (Valid()) {
            ::CloseHandle(m_handle);
        }
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

// Named after this process, so that parallel runs never share the files, and numbered, as
// Wine may not yet have let go of a file that an ended child had open.
std::string ScratchPath(const char* name) {
    static int made = 0;
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    return folder + "verinum-check."s + std::to_string(::GetCurrentProcessId()) + "." +
           std::to_string(++made) + "." + name;
}

// A file of the temporary folder, removed with its object.
class ScratchFile {
public:
    ScratchFile(const char* name, const std::string& bytes) : m_path(ScratchPath(name)) {
        Handle file(::CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        EXPECT_EQ(written, bytes.size()) << m_path;
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { ::DeleteFileA(m_path.c_str()); }

    // A handle that a child process inherits.
    Handle Open(DWORD access) const {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        return Handle(::CreateFileA(m_path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    }

    std::string Read() const {
        const Handle file = Open(GENERIC_READ);
        std::string bytes;
        char block[4096];
        DWORD got = 0;
        while (::ReadFile(file.Get(), block, sizeof block, &got, nullptr) && got > 0) {
            bytes.append(block, got);
        }
        return bytes;
    }

private:
    std::string m_path;
};

// verinum-check started with the given command-line arguments and standard streams.
Handle Start(const std::string& arguments, HANDLE input, HANDLE output, HANDLE error) {
    std::string commandLine = "\"" + g_check + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(g_check.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                          CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
        ADD_FAILURE() << "cannot start " << g_check << ": error " << ::GetLastError();
        return Handle();
    }
    ::CloseHandle(started.hThread);
    return Handle(started.hProcess);
}

// Its exit code once it has ended, or -1 when it has not within the limit; it is then ended.
// An anonymous pipe whose one end the started program inherits; the other stays here.
struct Pipe {
    Handle reader;
    Handle writer;
};

Pipe PipeFor(bool childReads) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ::CreatePipe(&readEnd, &writeEnd, &inherited, 0);
    Pipe pipe{Handle(readEnd), Handle(writeEnd)};
    ::SetHandleInformation(childReads ? writeEnd : readEnd, HANDLE_FLAG_INHERIT, 0);
    return pipe;
}

long ExitCodeOf(const Handle& process) {
    DWORD code = 0;
    if (::WaitForSingleObject(process.Get(), ScaledTimeout(10000)) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process.Get(), &code)) {
        ::TerminateProcess(process.Get(), 99);
        ::WaitForSingleObject(process.Get(), ScaledTimeout(10000));
        return -1;
    }
    return static_cast<long>(code);
}

// Waits until the pipe holds bytes to read, or the process has ended, within the limit.
bool WaitForOutput(const Handle& pipe, const Handle& process) {
    const ULONGLONG deadline = ::GetTickCount64() + ScaledTimeout(10000);
    DWORD available = 0;
    while (::PeekNamedPipe(pipe.Get(), nullptr, 0, nullptr, &available, nullptr) &&
           available == 0) {
        if (::GetTickCount64() > deadline ||
            ::WaitForSingleObject(process.Get(), 10) == WAIT_OBJECT_0) {
            return false;
        }
    }
    return available > 0;
}

struct Case {
    const char* name;
    std::string arguments;
    std::string input;
    std::string out;
    long exitCode;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ShippedVerinumCheck : public ::testing::TestWithParam<Case> {};

TEST_P(ShippedVerinumCheck, GivesTheBytesAndExitCodeItGivesOnLinux) {
    const Case& c = GetParam();
    const ScratchFile in("in", c.input);
    const ScratchFile out("out", "");
    const ScratchFile err("err", "");
    const Handle input = in.Open(GENERIC_READ);
    Handle output = out.Open(GENERIC_WRITE);
    Handle error = err.Open(GENERIC_WRITE);
    const Handle process = Start(c.arguments, input.Get(), output.Get(), error.Get());
    output.Close();
    error.Close();
    EXPECT_EQ(ExitCodeOf(process), c.exitCode);
    EXPECT_EQ(out.Read(), c.out);
    EXPECT_EQ(err.Read(), "");
}

const char kCtrlZ = '\x1a';

const Case kCases[] = {
    {"Arguments", "4000-0000-0000-0002 \"3400 0000 0000 009\" 4000000000000003 -", "",
     "Valid VISA Card\nValid American Express\nInvalid Card Number\nInvalid Card Number\n", 1},
    {"AllValid", "5500000000000004 201400000000000", "", "Valid MasterCard\nValid Enroute Card\n",
     0},
    // The machine's processor, as every one that runs Windows 7 or later, has SSE2, and it
    // may have AVX2: the i686 build assumes neither, and finds at start-up what this test
    // finds. Never "none" here.
    {"Version", "--version", "",
     "verinum-check (Verinum) " VERINUM_VERSION "\ncheck path: "s + NameOf(BestVectorPath()) +
         "\n",
     0},
    // Binary streams: CR LF and LF end lines, and a Ctrl-Z stays inside its number.
    {"LinesMaskedAndEscaped", "--tsv --mask",
     "4000-0000-0000-0002\r\n"
     "40000000"s +
         kCtrlZ +
         "0000002\n"
         "\r\n"
         "4000\t0000 0000 0003",
     "4000-00**-****-0002\tValid VISA Card\t7\n"
     "400000**"s +
         kCtrlZ +
         "***0002\tValid VISA Card\t7\n"
         "\tInvalid Card Number\t0\n"
         "4000\\t00** **** 0003\tInvalid Card Number\t0\n",
     1},
    // Today's families and 19 digits, through the batch check of standard input.
    {"TodaysFamilies", "--tsv",
     "6205500000000000004\n4532 2616 1547 6013 542\r\n5067071446391278\n3400000000000000\n",
     "6205500000000000004\tValid UnionPay Card\t14\n"
     "4532 2616 1547 6013 542\tValid VISA Card\t7\n"
     "5067071446391278\tValid Elo Card\t8\n"
     "3400000000000000\tInvalid Card Number\t0\n",
     1},
    // Any bytes, CR LF and a Ctrl-Z kept, and no line end at the end.
    {"Redacted", "--redact",
     "10:00:01 4111 1111 1111 1111\r\n"
     "qty 2 4111111111111111"s +
         kCtrlZ + "\r\n4000-0000-0000-0002\n40000000000000000006 378282246310005",
     "10:00:01 4111 11** **** 1111\r\n"
     "qty 2 411111******1111"s +
         kCtrlZ + "\r\n4000-00**-****-0002\n40000000000000000006 378282*****0005",
     0},
};

TEST(ShippedVerinumCheckProcessor, HasAVectorPath) {
    // Named in the log, as the emulated machine's processor is whatever the emulator offers.
    std::printf("check path here: %s\n", NameOf(BestVectorPath()));
    EXPECT_NE(BestVectorPath(), VectorPath::kPlain);
}

INSTANTIATE_TEST_SUITE_P(Streams, ShippedVerinumCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Text thick with digits, separators and card numbers, over several blocks of input, so
// that the reads end inside runs and numbers; masked as the plain model of the rule masks it.
TEST(ShippedVerinumCheckRedacts, AsTheModelOfTheRuleDoes) {
    std::mt19937 random(26);
    const std::string cards[] = {"4111111111111111", "4111 1111 1111 1111", "378282246310005",
                                 "4222222222222",    "4000-0000-0000-0002", "4000000000000000006"};
    std::string text;
    while (text.size() < 300000) {
        const unsigned pick = random() % 100;
        if (pick < 8) {
            text += cards[random() % std::size(cards)];
        } else if (pick < 60) {
            text += static_cast<char>('0' + random() % 10);
        } else if (pick < 80) {
            text += " -"[random() % 2];
        } else {
            text += "x\n\r\0\x1a:"[random() % 6];
        }
    }
    const std::string expected = RedactedByModel(text);
    ASSERT_NE(expected, text);
    const ScratchFile in("in", text);
    const ScratchFile out("out", "");
    const ScratchFile err("err", "");
    const Handle input = in.Open(GENERIC_READ);
    Handle output = out.Open(GENERIC_WRITE);
    Handle error = err.Open(GENERIC_WRITE);
    const Handle process = Start("--redact", input.Get(), output.Get(), error.Get());
    output.Close();
    error.Close();
    EXPECT_EQ(ExitCodeOf(process), 0);
    EXPECT_TRUE(out.Read() == expected) << out.Read().size() << " bytes of output";
    EXPECT_EQ(err.Read(), "");
}

// Windows has no SIGPIPE: a reader that stops early makes the next write fail, and that must
// end the program, not leave it writing for ever.
TEST(ShippedVerinumCheckStops, WhenTheReaderClosesThePipe) {
    std::string lines;
    for (int i = 0; i < 100000; ++i) {
        lines += "4111111111111111\r\n";
    }
    const ScratchFile in("in", lines);
    const ScratchFile err("err", "");
    auto [reader, writer] = PipeFor(false);
    ASSERT_TRUE(reader.Valid() && writer.Valid());
    const Handle input = in.Open(GENERIC_READ);
    Handle error = err.Open(GENERIC_WRITE);
    const Handle process = Start("", input.Get(), writer.Get(), error.Get());
    writer.Close();
    error.Close();

    // The first verdict, then the reader goes away.
    std::string first(16, '\0');
    DWORD got = 0;
    ASSERT_TRUE(WaitForOutput(reader, process));
    EXPECT_TRUE(::ReadFile(reader.Get(), first.data(), 16, &got, nullptr));
    EXPECT_EQ(first.substr(0, got), "Valid VISA Card\n");
    reader.Close();

    EXPECT_EQ(ExitCodeOf(process), 2);
    // The system's reason, on the message's one line (standard error ends its lines in CR LF).
    EXPECT_EQ(err.Read(), "verinum-check: cannot write standard output: Broken pipe.\r\n");
}

// A pipe that does not wait for room takes only what fits, and the system reports no error
// for the rest: the runtime fails the write itself, and its own reason is given (errno, here
// EINVAL), not whatever the system's last error happens to be.
TEST(ShippedVerinumCheckStops, WhenThePipeTakesNoMore) {
    std::string lines;
    for (int i = 0; i < 100000; ++i) {
        lines += "4111111111111111\r\n";
    }
    const ScratchFile in("in", lines);
    const ScratchFile err("err", "");
    auto [reader, writer] = PipeFor(false);
    ASSERT_TRUE(reader.Valid() && writer.Valid());
    DWORD noWait = PIPE_NOWAIT;
    ASSERT_TRUE(::SetNamedPipeHandleState(writer.Get(), &noWait, nullptr, nullptr));
    const Handle input = in.Open(GENERIC_READ);
    Handle error = err.Open(GENERIC_WRITE);
    const Handle process = Start("", input.Get(), writer.Get(), error.Get());
    writer.Close();
    error.Close();
    EXPECT_EQ(ExitCodeOf(process), 2);
    EXPECT_EQ(err.Read(), "verinum-check: cannot write standard output: Invalid argument\r\n");
}

TEST(ShippedVerinumCheckStops, WhenItsInputCannotBeRead) {
    const ScratchFile in("in", "4000000000000002\n");
    const ScratchFile out("out", "");
    const ScratchFile err("err", "");
    const Handle writeOnly = in.Open(GENERIC_WRITE);
    Handle output = out.Open(GENERIC_WRITE);
    Handle error = err.Open(GENERIC_WRITE);
    const Handle process = Start("", writeOnly.Get(), output.Get(), error.Get());
    output.Close();
    error.Close();
    EXPECT_EQ(ExitCodeOf(process), 2);
    EXPECT_EQ(out.Read(), "");
    EXPECT_EQ(err.Read().rfind("verinum-check: cannot read standard input: ", 0), 0u) << err.Read();
}

// A person reading the verdicts at a console sees each as soon as its line is read, while the
// input is still open, as on Linux at a terminal.
TEST(ShippedVerinumCheckAtAConsole, ShowsEachVerdictAsSoonAsItsLineIsRead) {
    // A console of its own, whose screen this test can read: Wine gives a program started
    // from a pipe one whose screen cannot be opened.
    ::FreeConsole();
    ASSERT_TRUE(::AllocConsole()) << "error " << ::GetLastError();
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const Handle console(::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                       OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(console.Valid()) << "no console: error " << ::GetLastError();
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    ASSERT_TRUE(::GetConsoleScreenBufferInfo(console.Get(), &screen));
    const ScratchFile err("err", "");
    auto [reader, writer] = PipeFor(true);
    ASSERT_TRUE(reader.Valid() && writer.Valid());
    Handle error = err.Open(GENERIC_WRITE);
    const Handle process = Start("", reader.Get(), console.Get(), error.Get());
    reader.Close();
    error.Close();

    const std::string line = "4000000000000002\r\n";
    DWORD written = 0;
    ASSERT_TRUE(
        ::WriteFile(writer.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr));
    const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * screen.dwSize.Y;
    std::string shown(cells, ' ');
    const ULONGLONG deadline = ::GetTickCount64() + ScaledTimeout(10000);
    bool seen = false;
    while (!seen && ::GetTickCount64() < deadline &&
           ::WaitForSingleObject(process.Get(), 10) == WAIT_TIMEOUT) {
        DWORD read = 0;
        ::ReadConsoleOutputCharacterA(console.Get(), shown.data(), cells, {0, 0}, &read);
        seen = shown.find("Valid VISA Card") != std::string::npos;
    }
    EXPECT_TRUE(seen) << "while the input is open";
    writer.Close();
    EXPECT_EQ(ExitCodeOf(process), 0);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: shipped_verinum_check_tests VERINUM_CHECK_EXE\n");
        return 2;
    }
    g_check = argv[1];
    return RUN_ALL_TESTS();
}
