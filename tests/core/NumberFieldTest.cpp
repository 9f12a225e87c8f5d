// The --tsv number field on each of verinum-check's paths, called directly: the fields of most
// numbers made at once with SSE2 or AVX2, and byte by byte, as on a processor without either.
#include "tools/NumberField.h"

#include "tests/support/OnVectorPath.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// The field as NumberField writes it, in one part.
std::string ByteByByte(const std::string& number, bool mask) {
    NumberField field(number, mask);
    std::string out(number.size() * NumberField::kMaxBytesPerByte, '\0');
    out.resize(static_cast<std::size_t>(field.Write(number.size(), out.data()) - out.data()));
    return out;
}

// Each vector path's form of WriteShortField, where this processor has it.
class ShortFieldOnPath : public OnVectorPath {
protected:
    bool Write(std::string_view number, bool mask, char* out) const {
        return GetParam() == VectorPath::kAvx2 ? WriteShortFieldAvx2(number, mask, out)
                                               : WriteShortField(number, mask, out);
    }
};

// A page of bytes between two that cannot be read, so that a read beyond the bytes it holds
// ends the test.
class GuardedPage {
public:
    GuardedPage() {
#ifdef _WIN32
        SYSTEM_INFO info;
        ::GetSystemInfo(&info);
        m_size = info.dwPageSize;
        m_pages = static_cast<char*>(
            ::VirtualAlloc(nullptr, 3 * m_size, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS));
        DWORD was = 0;
        ::VirtualProtect(m_pages + m_size, m_size, PAGE_READWRITE, &was);
#else
        m_size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        m_pages = static_cast<char*>(
            mmap(nullptr, 3 * m_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(m_pages + m_size, m_size, PROT_READ | PROT_WRITE);
#endif
    }
    ~GuardedPage() {
#ifdef _WIN32
        ::VirtualFree(m_pages, 0, MEM_RELEASE);
#else
        munmap(m_pages, 3 * m_size);
#endif
    }
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    // The number's bytes at the start of the page and at its end.
    std::string_view AtStart(const std::string& number) {
        number.copy(m_pages + m_size, number.size());
        return {m_pages + m_size, number.size()};
    }
    std::string_view AtEnd(const std::string& number) {
        char* const start = m_pages + 2 * m_size - number.size();
        number.copy(start, number.size());
        return {start, number.size()};
    }

private:
    std::size_t m_size;
    char* m_pages;
};

TEST_P(ShortFieldOnPath, IsTheSameAsByteByByteForEveryShortNumber) {
    // Digits, separators, the bytes beside the digits' range, letters, bytes to escape and
    // bytes above 127, at every length up to a little beyond the short field's.
    const char kBytes[] = "0123456789012345678901234567890123456789 -/:a\t\\\r\x7f\xe9";
    std::mt19937 random(26);
    int madeAtOnce = 0;
    for (int i = 0; i < 50000; ++i) {
        std::string number;
        const std::size_t length = random() % (NumberField::kShortNumber + 4);
        // Mostly digits with a few others, as card numbers stand in a file.
        const std::size_t spread = random() % 4 == 0 ? sizeof kBytes - 1 : 42;
        while (number.size() < length) {
            number += kBytes[random() % spread];
        }
        for (const bool mask : {false, true}) {
            char out[NumberField::kShortNumber];
            if (Write(number, mask, out)) {
                ++madeAtOnce;
                EXPECT_EQ(std::string(out, number.size()), ByteByByte(number, mask))
                    << '"' << number << "\" mask " << mask;
            } else {
                // Declined only where it must be: too long, or with bytes to escape.
                EXPECT_TRUE(number.size() > NumberField::kShortNumber ||
                            number.find_first_of("\t\\\r") != std::string::npos)
                    << '"' << number << '"';
            }
        }
    }
    EXPECT_GT(madeAtOnce, 50000);
}

TEST_P(ShortFieldOnPath, ReadsNoByteBeyondTheNumber) {
    GuardedPage page;
    std::mt19937 random(7);
    for (std::size_t length = 0; length <= NumberField::kShortNumber; ++length) {
        std::string number;
        while (number.size() < length) {
            number += static_cast<char>('0' + random() % 10);
        }
        for (const bool mask : {false, true}) {
            for (const std::string_view placed : {page.AtStart(number), page.AtEnd(number)}) {
                char out[NumberField::kShortNumber];
                ASSERT_TRUE(Write(placed, mask, out)) << number;
                EXPECT_EQ(std::string(out, length), ByteByByte(number, mask));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ShortFieldOnPath,
                         ::testing::Values(VectorPath::kSse2, VectorPath::kAvx2), PathName);

} // namespace
