// verinum-check: the dialog's check for the command line, for scripts and for checking
// many numbers at once. Prints one verdict per number; the exit status says whether every
// number was valid.
#include "core/CardVerdict.h"
#include "tools/LineReader.h"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int kAllValid = 0;
constexpr int kSomeInvalid = 1;
constexpr int kUsageOrIoError = 2;

// Standard input's file descriptor, in the C runtime of either system.
constexpr int kStandardInput = 0;

constexpr char kHelp[] =
    "Usage: verinum-check [--tsv] [--] [NUMBER...]\n"
    "Checks each card NUMBER, or else each line of standard input, and prints one verdict\n"
    "line per number, such as \"Valid VISA Card\" or \"Invalid Card Number\".\n"
    "\n"
    "  --tsv   print the number as read, a tab, the verdict, a tab and the card-type code\n"
    "  --help  show this help\n"
    "  --      end of options, for numbers that begin with \"-\"\n"
    "\n"
    "Input lines end at LF or CR LF; every other byte belongs to the number.\n"
    "Card-type codes: 0 unknown, 1 American Express, 2 Diners Club/Carte Blanche,\n"
    "3 Discover, 4 enRoute, 5 JCB, 6 MasterCard, 7 VISA.\n"
    "At a terminal each verdict is written as soon as its line is read.\n"
    "Exit status: 0 when every number is valid, 1 when any is not, 2 on a usage or I/O\n"
    "error or a line too long to hold in memory.\n";

// Someone types the numbers or reads the verdicts: each verdict is written as soon as its
// line is read. Pipes and files keep full buffering, which a batch's speed depends on.
bool AtATerminal() {
#ifdef _WIN32
    // _isatty would also take the NUL device; only a console is a person.
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) ||
           ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode);
#else
    return isatty(STDIN_FILENO) || isatty(STDOUT_FILENO);
#endif
}

class Checker {
public:
    Checker(bool tsv, bool flushEachVerdict) : m_tsv(tsv), m_flushEachVerdict(flushEachVerdict) {}

    void Check(std::string_view number) {
        const CardVerdict verdict = EvaluateCard(number);
        if (verdict.message == kInvalidCardMessage) {
            m_allValid = false;
        }
        if (m_tsv) {
            std::fwrite(number.data(), 1, number.size(), stdout);
            std::printf("\t%s\t%d\n", verdict.message, static_cast<int>(verdict.cardType));
        } else {
            std::fputs(verdict.message, stdout);
            std::putchar('\n');
        }
        if (m_flushEachVerdict) {
            std::fflush(stdout);
        }
    }

    bool AllValid() const { return m_allValid; }

private:
    bool m_tsv;
    bool m_flushEachVerdict;
    bool m_allValid = true;
};

int UsageError(const char* argument) {
    std::fprintf(stderr, "verinum-check: unknown option '%s'\nTry 'verinum-check --help'.\n",
                 argument);
    return kUsageOrIoError;
}

// The verdicts so far still go out, then the reason for stopping.
int LineTooLong() {
    std::fflush(stdout);
    std::fputs("verinum-check: an input line is too long to hold in memory\n", stderr);
    return kUsageOrIoError;
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Numbers are bytes: no CR LF translation, and a Ctrl-Z inside a line stays in it.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    bool tsv = false;
    bool optionsEnded = false;
    std::vector<std::string_view> numbers;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" has no option meaning, so it is taken as a number.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            numbers.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--tsv") {
            tsv = true;
        } else if (argument == "--help") {
            std::fputs(kHelp, stdout);
            return std::fflush(stdout) == 0 ? kAllValid : kUsageOrIoError;
        } else {
            return UsageError(argv[i]);
        }
    }

    Checker checker(tsv, AtATerminal());
    if (numbers.empty()) {
        LineReader reader(kStandardInput);
        std::string_view line;
        try {
            while (reader.Next(line)) {
                checker.Check(line);
            }
        } catch (const std::bad_alloc&) {
            return LineTooLong();
        } catch (const std::length_error&) {
            return LineTooLong();
        }
        if (reader.Failed()) {
            std::fputs("verinum-check: cannot read standard input\n", stderr);
            return kUsageOrIoError;
        }
    } else {
        for (std::string_view number : numbers) {
            checker.Check(number);
        }
    }

    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("verinum-check: cannot write standard output\n", stderr);
        return kUsageOrIoError;
    }
    return checker.AllValid() ? kAllValid : kSomeInvalid;
}
