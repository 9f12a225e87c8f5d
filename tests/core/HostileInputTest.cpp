// Text pasted into the field is not filtered: any bytes, any length. Each input lives in a
// buffer of exactly its own size, so that AddressSanitizer catches a read past its end.
#include "core/CardClassifier.h"
#include "core/CardNumber.h"
#include "core/CardVerdict.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;

// One input with the answers of all three functions. They are independent: valid can be 1 while
// the message is the invalid one, as when the checksum holds but no family matches.
struct Case {
    const char* name;
    // A std::string, because several inputs contain NUL bytes, at which a plain C string would
    // end.
    std::string text;
    int valid;
    CardType type;
    const char* message;
};

// A heap copy without the terminating NUL that std::string keeps after its end.
class ExactBuffer {
public:
    // Allocates exactly text.size() bytes, so the first byte past the input is already outside the
    // allocation.
    explicit ExactBuffer(const std::string& text)
        : m_bytes(new char[text.size()]), m_size(text.size()) {
        text.copy(m_bytes.get(), m_size);
    }
    // The view borrows the bytes and must not outlive this object.
    std::string_view View() const { return {m_bytes.get(), m_size}; }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size;
};

// The high bytes row shows the arithmetic: 4, fourteen bytes read as 0, then 2 make sixteen
// characters. The 4 is doubled to 8, and 8 + 2 = 10 passes mod 10.
TEST(HostileInput, AlwaysGivesAVerdictWithinBounds) {
    const std::string megabyte(1 << 20, '5');
    // 4,194,304 hyphens, placed before, after or instead of a number, show that separators are
    // skipped however many there are.
    const std::string separators(1 << 22, '-');
    const Case cases[] = {
        {"a megabyte of digits", megabyte, 0, CARD_UNKNOWN, "Invalid Card Number"},
        {"separators before", separators + "4000000000000002", 1, CARD_VISA, "Valid VISA Card"},
        {"separators after", "4000000000000002" + separators, 1, CARD_VISA, "Valid VISA Card"},
        {"only separators", separators, 0, CARD_UNKNOWN, "Invalid Card Number"},
        {"NUL counts as 0", "40000000"s + '\0' + "0000002", 1, CARD_VISA, "Valid VISA Card"},
        {"NUL first", '\0' + "000000000000000"s, 1, CARD_UNKNOWN, "Invalid Card Number"},
        {"NUL ends nothing", "4000000000000002"s + '\0' + "123", 0, CARD_UNKNOWN,
         "Invalid Card Number"},
        {"high bytes count as 0",
         "4\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\xfd\xfe\xff\xe9"s + '2', 1, CARD_VISA,
         "Valid VISA Card"},
        {"high byte first", '\xff' + "000000000000000"s, 1, CARD_UNKNOWN, "Invalid Card Number"},
        {"tabs", "\t\t\t\t\t\t\t\t\t\t\t\t\t", 1, CARD_UNKNOWN, "Invalid Card Number"},
        {"sixteen then one", "40000000000000027", 0, CARD_UNKNOWN, "Invalid Card Number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Named and kept for the whole pass, because the three calls below read through views of
        // it.
        const ExactBuffer buffer(c.text);
        EXPECT_EQ(ValidateCardNumber(buffer.View()), c.valid);
        EXPECT_EQ(GetCardType(buffer.View()), c.type);
        EXPECT_STREQ(EvaluateCard(buffer.View()).message, c.message);
    }
}

TEST(HostileInput, EmptyViewWithoutStorage) {
    // A default-constructed view has a null data pointer and size 0, unlike a view of "", which
    // points at real storage.
    const std::string_view nothing;
    EXPECT_EQ(ValidateCardNumber(nothing), 0);
    EXPECT_EQ(GetCardType(nothing), CARD_UNKNOWN);
    // Compared as a pointer, so an empty input must also give the shared message itself.
    EXPECT_EQ(EvaluateCard(nothing).message, kInvalidCardMessage);
    EXPECT_EQ(NormalizeCardNumber(nothing), "");
}

} // namespace
