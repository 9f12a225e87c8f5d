// Every icon and logo at every display scale, loaded from the real Verinum.exe as the program
// loads it: at exactly its scale's size and with exactly the pixels that res/art/draw_art.py
// draws, which the build has the script list (hashed). An icon loaded at a size it holds no
// image of comes out stretched from another image, with other pixels; a logo missing from
// the resources does not load.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>

#include "ProgramImages.h"
#include "resource.h"

namespace {

struct ExpectedIcon {
    const char* file;
    int id;
    int size;
    int opaque; // pixels drawn, not transparent
    std::uint64_t hash;
};

const ExpectedIcon kIcons[] = {
#include "expected_icons.inc"
};

struct ExpectedLogo {
    const char* stem;
    int id;
    int dpi;
    int width;
    int height;
    std::uint64_t hash;
};

const ExpectedLogo kLogos[] = {
#include "expected_logos.inc"
};

std::string Name(const char* text, int number) {
    std::string name;
    for (const char* c = text; *c && *c != '.'; ++c)
        name += *c;
    return name + "_" + std::to_string(number);
}

void PrintTo(const ExpectedIcon& icon, std::ostream* os) {
    *os << Name(icon.file, icon.size);
}
void PrintTo(const ExpectedLogo& logo, std::ostream* os) {
    *os << Name(logo.stem, logo.dpi);
}

TEST(DrawnArt, EveryImageOfEveryScaleIsListed) {
    // Eight icons: the six of 32 pixels at 32, 40, 48 and 64, the main icon (32 and 16
    // pixels) at 16, 20, 24, 32, 40, 48 and 64, the small one at 16, 20, 24 and 32; six logos
    // in colour and grey at four scales.
    EXPECT_EQ(std::size(kIcons), 6u * 4 + 7 + 4);
    EXPECT_EQ(std::size(kLogos), 6u * 2 * 4);
    for (const ExpectedLogo& logo : kLogos) {
        EXPECT_EQ(logo.width, ::MulDiv(50, logo.dpi, 96)) << logo.stem;
        EXPECT_EQ(logo.height, ::MulDiv(31, logo.dpi, 96)) << logo.stem;
    }
}

class DrawnIcon : public testing::TestWithParam<ExpectedIcon> {};

TEST_P(DrawnIcon, LoadsAtItsSizeWithTheDrawnPixels) {
    const ExpectedIcon& expected = GetParam();
    const ProgramImages program;
    ASSERT_TRUE(program.Loaded()) << "VERINUM_EXE names no program";
    const Icon icon = program.ReadIcon(expected.id, expected.size);
    ASSERT_FALSE(icon.pixels.empty()) << "the icon does not load";
    EXPECT_EQ(icon.width, expected.size);
    EXPECT_EQ(icon.height, expected.size);
    // The icon buttons take an icon's size as twice its hot spot.
    EXPECT_EQ(icon.hotSpot.x, expected.size / 2);
    EXPECT_EQ(icon.hotSpot.y, expected.size / 2);
    int opaque = 0;
    int blended = 0;
    for (const PixelWithAlpha& p : icon.pixels) {
        opaque += p.a == 255;
        blended += p.a == 1;
    }
    EXPECT_EQ(blended, 0) << "pixels that let the background partly through";
    EXPECT_EQ(opaque, expected.opaque);
    EXPECT_EQ(HashPixels(icon.pixels), expected.hash) << "pixels other than the drawn ones";
}

INSTANTIATE_TEST_SUITE_P(Icons, DrawnIcon, testing::ValuesIn(kIcons),
                         [](const testing::TestParamInfo<ExpectedIcon>& info) {
                             return Name(info.param.file, info.param.size);
                         });

class DrawnLogo : public testing::TestWithParam<ExpectedLogo> {};

TEST_P(DrawnLogo, LoadsAtItsSizeWithTheDrawnPixels) {
    const ExpectedLogo& expected = GetParam();
    const ProgramImages program;
    ASSERT_TRUE(program.Loaded()) << "VERINUM_EXE names no program";
    const Bitmap logo = program.ReadBitmap(expected.id);
    ASSERT_FALSE(logo.pixels.empty()) << "bitmap " << expected.id << " does not load";
    EXPECT_EQ(logo.width, expected.width);
    EXPECT_EQ(logo.height, expected.height);
    EXPECT_EQ(HashPixels(logo.pixels), expected.hash) << "pixels other than the drawn ones";
}

INSTANTIATE_TEST_SUITE_P(Logos, DrawnLogo, testing::ValuesIn(kLogos),
                         [](const testing::TestParamInfo<ExpectedLogo>& info) {
                             return Name(info.param.stem, info.param.dpi);
                         });

} // namespace
