// verinum-check: the dialog's check for the command line, for scripts and for checking
// many numbers at once. Prints one verdict per number; the exit status says whether every
// number was valid.
#include "core/CardBatch.h"
#include "core/CardCheck.h"
#include "core/CardVerdict.h"
#include "core/VectorPath.h"
#include "tools/FamilyListing.h"
#include "tools/LineReader.h"
#include "tools/LineSplitter.h"
#include "tools/NumberField.h"
#include "tools/Redactor.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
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
    "Usage: verinum-check [--tsv [--mask]] [--] [NUMBER...]\n"
    "       verinum-check --redact\n"
    "       verinum-check --families\n"
    "Checks each card NUMBER, or else each line of standard input, and prints one verdict\n"
    "line per number, such as \"Valid VISA Card\" or \"Invalid Card Number\".\n"
    "\n"
    "  --tsv   print the number as read, a tab, the verdict, a tab and the card-type code\n"
    "  --mask  with --tsv, show at most the first six and the last four digits of the\n"
    "          number (only the last four when it has fewer than 14 digits), each other\n"
    "          digit as \"*\"; the verdict and the code are those of the whole number\n"
    "  --redact\n"
    "          copy standard input to standard output with the card numbers in it masked\n"
    "  --families\n"
    "          list the card families, one a line: the code, the name, the ranges of\n"
    "          leading digits, the lengths, and whether the mod-10 check applies\n"
    "  --help  show this help\n"
    "  --version\n"
    "          show the version, and the vector extension that the check uses on this\n"
    "          processor (AVX2 or SSE2), or none\n"
    "  --      end of options, for numbers that begin with \"-\"\n"
    "\n"
    "Input lines end at LF or CR LF; every other byte belongs to the number.\n"
    "In the --tsv number field a tab, CR, LF and backslash are written as \\t, \\r, \\n\n"
    "and \\\\, so that each number gives one line of three fields.\n";

// After the card-type codes, which come from the issuer table.
constexpr char kHelpAfterCodes[] =
    "At a terminal each verdict is written as soon as its line is read.\n"
    "Exit status: 0 when every number is valid, 1 when any is not, 2 on a usage or I/O\n"
    "error or a line too long to hold in memory. A read or write error ends the run at\n"
    "once; an unfinished last line is then not checked. On Linux a reader that stops\n"
    "early ends it by SIGPIPE, as any filter (status 141 in a shell), unless ignored.\n"
    "\n"
    "--redact masks card numbers in any text, byte for byte otherwise. A run is a stretch of\n"
    "digits in which single blanks or dashes may stand between digits; its groups are the\n"
    "digits between separators. A card number is a stretch of whole consecutive groups of\n"
    "one run with 13 to 19 digits in all that passes the mod-10 check, whatever its\n"
    "prefix. Every digit in the middle of a card number (not among its first six or last\n"
    "four; with fewer than 14 digits, not among its last four) is written as \"*\", also\n"
    "where card numbers overlap; a group of more than 19 digits is never part of one.\n"
    "Lines may be of any length, or absent. Exit status 0 when the input was copied, 2\n"
    "on a read or write error, when the bytes not yet written are dropped.\n";

// Ends the run at once: a write that failed may fail again, so nothing more is written to
// standard output.
[[noreturn]] void CannotWrite() {
#ifdef _WIN32
    // When the system refused the bytes, the runtime keeps its error code, and the system's
    // own words say what happened better than the runtime's errno (a pipe closed by its
    // reader is EINVAL, "Invalid argument"). When the runtime refused them itself, its
    // errno is the reason, and the system's last error is an older call's.
    char reason[256] = "";
    const unsigned long systemError = _doserrno;
    if (systemError == 0 ||
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                         systemError, 0, reason, sizeof reason, nullptr) == 0) {
        std::snprintf(reason, sizeof reason, "%s", std::strerror(errno));
    }
    // The system's message ends in CR LF, and this line has its own end.
    reason[std::strcspn(reason, "\r\n")] = '\0';
    std::fprintf(stderr, "verinum-check: cannot write standard output: %s\n", reason);
#else
    std::fprintf(stderr, "verinum-check: cannot write standard output: %s\n", std::strerror(errno));
#endif
    std::_Exit(kUsageOrIoError);
}

// Hands the bytes to the system; false when they could not all be written.
bool WriteOut(const char* bytes, std::size_t size) {
#ifdef _WIN32
    // Set again only by a failure of the system, which CannotWrite tells from the runtime's.
    // The runtime takes the system's last error even when a write came back short without
    // one, so that is cleared too.
    _doserrno = 0;
    ::SetLastError(ERROR_SUCCESS);
#endif
    return std::fwrite(bytes, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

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

// The verdict lines, assembled in a large buffer from texts made once, one per card type and
// outcome, and handed to standard output in big blocks, or line by line to a person.
class VerdictWriter {
public:
    VerdictWriter(bool tsv, bool mask, bool flushEachVerdict, VectorPath path)
        : m_tsv(tsv), m_mask(mask), m_flushEachVerdict(flushEachVerdict), m_path(path),
          m_buffer(kBufferSize) {
        for (int accepted = 0; accepted < 2; ++accepted) {
            for (int type = CARD_UNKNOWN; type < kCardTypeCount; ++type) {
                const std::string message =
                    VerdictOf({static_cast<CardType>(type), accepted == 1}).message;
                const std::string text =
                    tsv ? "\t" + message + "\t" + std::to_string(type) + "\n" : message + "\n";
                Text& slot = m_texts[TextIndex(static_cast<CardType>(type), accepted == 1)];
                if (text.size() > sizeof slot.bytes) {
                    throw std::logic_error("verdict text longer than its slot");
                }
                text.copy(slot.bytes, text.size());
                slot.size = text.size();
            }
        }
    }

    // The verdicts of `count` numbers. What the loop changes is kept in locals, which the
    // bytes it writes cannot be taken to overwrite, so that the work of each verdict overlaps
    // the next one's.
    void Write(const std::string_view* numbers, const CardCheck* checks, std::size_t count) {
        char* const buffer = m_buffer.data();
        std::size_t used = m_used;
        bool allValid = m_allValid;
        for (std::size_t i = 0; i < count; ++i) {
            if (kBufferSize - used < kRoomForAShortRow) {
                m_used = used;
                Flush();
                used = 0;
            }
            if (m_tsv) {
                const std::string_view number = numbers[i];
                if (WriteShortFieldOnPath(number, buffer + used)) {
                    used += number.size();
                } else {
                    m_used = used;
                    AppendField(number);
                    used = m_used;
                }
            }
            allValid = allValid && checks[i].accepted;
            // Always the whole slot, a copy of fixed size; only the text's own bytes are kept.
            const Text& text = m_texts[TextIndex(checks[i].type, checks[i].accepted)];
            std::memcpy(buffer + used, text.bytes, kTextSlot);
            used += text.size;
            if (m_flushEachVerdict) {
                m_used = used;
                Flush();
                used = 0;
            }
        }
        m_used = used;
        m_allValid = allValid;
    }

    // Hands what is assembled to the system, or ends the run if it cannot take it.
    void Flush() {
        const bool written = WriteOut(m_buffer.data(), m_used);
        m_used = 0;
        if (!written) {
            CannotWrite();
        }
    }

    bool AllValid() const { return m_allValid; }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;
    static constexpr std::size_t kTextSlot = 32;
    // A verdict's text and the field of a number that WriteShortFieldOnPath takes.
    static constexpr std::size_t kRoomForAShortRow = NumberField::kShortNumber + kTextSlot;

    struct Text {
        char bytes[kTextSlot];
        std::size_t size;
    };

    static int TextIndex(CardType type, bool accepted) {
        return (accepted ? kCardTypeCount : 0) + type;
    }

    // The field of most numbers, made at once by the form for the path, when it takes the
    // number.
    bool WriteShortFieldOnPath(std::string_view number, char* out) const {
        switch (m_path) {
        case VectorPath::kAvx2:
            return WriteShortFieldAvx2(number, m_mask, out);
        case VectorPath::kSse2:
            return WriteShortField(number, m_mask, out);
        case VectorPath::kPlain:
            break;
        }
        return false;
    }

    // The field of a number that WriteShortFieldOnPath does not take, with room left after it
    // for the verdict's text.
    void AppendField(std::string_view number) {
        NumberField field(number, m_mask);
        if (field.Verbatim() && number.size() <= kBufferSize - m_used) {
            std::memcpy(m_buffer.data() + m_used, number.data(), number.size());
            m_used += number.size();
        } else {
            // A long number goes out in parts, each with the room for its longest field.
            while (!field.Rest().empty()) {
                const std::size_t part = std::min(
                    field.Rest().size(), (kBufferSize - m_used) / NumberField::kMaxBytesPerByte);
                if (part == 0) {
                    Flush();
                    continue;
                }
                char* const start = m_buffer.data() + m_used;
                m_used += static_cast<std::size_t>(field.Write(part, start) - start);
            }
        }
        if (kBufferSize - m_used < kTextSlot) {
            Flush();
        }
    }

    bool m_tsv;
    bool m_mask;
    bool m_flushEachVerdict;
    VectorPath m_path; // which form of WriteShortField makes most fields, if any
    bool m_allValid = true;
    Text m_texts[2 * kCardTypeCount] = {};
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};

int UsageError(const std::string& problem) {
    std::fprintf(stderr, "verinum-check: %s\nTry 'verinum-check --help'.\n", problem.c_str());
    return kUsageOrIoError;
}

// The verdicts so far still go out, then the reason for stopping.
int LineTooLong(VerdictWriter& writer) {
    writer.Flush();
    std::fputs("verinum-check: an input line is too long to hold in memory\n", stderr);
    return kUsageOrIoError;
}

// Standard input to standard output with the card numbers masked. Each part is handed on as
// soon as it is read, to a person at a terminal as to a pipe.
int Redact() {
    Redactor redactor(kStandardInput);
    std::string_view output;
    while (redactor.Next(output)) {
        if (!WriteOut(output.data(), output.size())) {
            CannotWrite();
        }
    }
    if (redactor.Error() != 0) {
        std::fprintf(stderr, "verinum-check: cannot read standard input: %s\n",
                     std::strerror(redactor.Error()));
        return kUsageOrIoError;
    }
    return kAllValid;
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
    bool mask = false;
    bool redact = false;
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
        } else if (argument == "--mask") {
            mask = true;
        } else if (argument == "--redact") {
            redact = true;
        } else if (argument == "--help" || argument == "--families") {
            const std::string text = argument == "--families"
                                         ? FamilyListing()
                                         : kHelp + CardTypeCodes() + kHelpAfterCodes;
            if (!WriteOut(text.data(), text.size())) {
                CannotWrite();
            }
            return kAllValid;
        } else if (argument == "--version") {
            const std::string version = "verinum-check (Verinum) " VERINUM_VERSION
                                        "\ncheck path: " +
                                        std::string(NameOf(BestVectorPath())) + "\n";
            if (!WriteOut(version.data(), version.size())) {
                CannotWrite();
            }
            return kAllValid;
        } else {
            return UsageError("unknown option '" + std::string(argument) + "'");
        }
    }
    if (redact) {
        if (tsv || mask || !numbers.empty()) {
            return UsageError("--redact takes no other option and no number: it filters "
                              "standard input");
        }
        return Redact();
    }
    if (mask && !tsv) {
        return UsageError("--mask needs --tsv, the only output that shows the number");
    }

    // Chosen once, for every number of the run.
    const VectorPath path = BestVectorPath();
    VerdictWriter writer(tsv, mask, AtATerminal(), path);
    if (numbers.empty()) {
        LineReader reader(kStandardInput);
        LineSplitter splitter(path);
        const CardBatch batch(path);
        std::vector<CardCheck> checks;
        std::string_view lines;
        try {
            while (reader.NextLines(lines)) {
                const std::size_t count = splitter.Split(lines);
                if (checks.size() < count) {
                    checks.resize(count);
                }
                batch.Check(lines, splitter.Lines(), count, checks.data());
                writer.Write(splitter.Lines(), checks.data(), count);
            }
        } catch (const std::bad_alloc&) {
            return LineTooLong(writer);
        } catch (const std::length_error&) {
            return LineTooLong(writer);
        }
        if (reader.Error() != 0) {
            writer.Flush();
            std::fprintf(stderr, "verinum-check: cannot read standard input: %s\n",
                         std::strerror(reader.Error()));
            return kUsageOrIoError;
        }
    } else {
        std::vector<CardCheck> checks;
        for (std::string_view number : numbers) {
            checks.push_back(CheckCard(number));
        }
        writer.Write(numbers.data(), checks.data(), numbers.size());
    }

    writer.Flush();
    return writer.AllValid() ? kAllValid : kSomeInvalid;
}
