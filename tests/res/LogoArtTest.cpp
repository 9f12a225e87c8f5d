// The issuer logos at every display scale as the program loads them from the real
// Verinum.exe, read back pixel by pixel. The grey logos must be grey in every pixel and show
// their own family's colour logo (the same picture, light and dark in the same order, so no
// pair of ids is crossed), but light and soft, so that a grey logo reads as "not this card"
// beside a lit one. The colour logos must show colour: otherwise a check would light a logo
// that looks no different from the grey one.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ProgramImages.h"
#include "resource.h"

namespace {

struct LogoPair {
    const char* family;
    int colourId;
    int greyId;
};

const LogoPair kLogoPairs[] = {
    {"VISA", IDB_VISA, IDB_VISA_GREY},
    {"MasterCard", IDB_MASTERCARD, IDB_MASTERCARD_GREY},
    {"AmericanExpress", IDB_AMEX, IDB_AMEX_GREY},
    {"Diners", IDB_DINERS, IDB_DINERS_GREY},
    {"Discover", IDB_DISCOVER, IDB_DISCOVER_GREY},
    {"JCB", IDB_JCB, IDB_JCB_GREY},
};

// A logo at a display scale: its 100 % id plus IDB_SCALE_STEP times the scale's number.
struct Scale {
    int step;
    int dpi;
};

const Scale kScales[] = {{0, 96}, {1, 120}, {2, 144}, {3, 192}};

// The logo's pixels, top row first, after checking that it has its scale's size.
std::vector<Pixel> ReadLogo(int id, const Scale& scale) {
    const ProgramImages program;
    if (!program.Loaded()) {
        ADD_FAILURE() << "VERINUM_EXE names no program";
        return {};
    }
    const int scaledId = id + scale.step * IDB_SCALE_STEP;
    const Bitmap logo = program.ReadBitmap(scaledId);
    if (logo.pixels.empty()) {
        ADD_FAILURE() << "bitmap " << scaledId << " does not load";
        return {};
    }
    EXPECT_EQ(logo.width, ::MulDiv(50, scale.dpi, 96)) << "bitmap " << scaledId;
    EXPECT_EQ(logo.height, ::MulDiv(31, scale.dpi, 96)) << "bitmap " << scaledId;
    return logo.pixels;
}

int Luminance(const Pixel& p) { return (299 * p.r + 587 * p.g + 114 * p.b + 500) / 1000; }

// Names the family and scale in failure messages instead of dumping the records' bytes.
void PrintTo(const LogoPair& pair, std::ostream* os) { *os << pair.family; }
void PrintTo(const Scale& scale, std::ostream* os) { *os << scale.dpi << " DPI"; }

class LogoArt : public testing::TestWithParam<std::tuple<LogoPair, Scale>> {
protected:
    std::vector<Pixel> Colour() const {
        return ReadLogo(std::get<0>(GetParam()).colourId, std::get<1>(GetParam()));
    }
    std::vector<Pixel> Grey() const {
        return ReadLogo(std::get<0>(GetParam()).greyId, std::get<1>(GetParam()));
    }
};

TEST_P(LogoArt, GreyLogoIsGreyInEveryPixel) {
    const std::vector<Pixel> grey = Grey();
    ASSERT_FALSE(grey.empty());
    int notGrey = 0;
    for (const Pixel& g : grey) {
        if (g.r != g.g || g.g != g.b)
            ++notGrey;
    }
    EXPECT_EQ(notGrey, 0) << "pixels of the grey logo with R, G and B not all equal";
}

TEST_P(LogoArt, GreyLogoShowsItsColourLogosPicture) {
    const std::vector<Pixel> colour = Colour();
    const std::vector<Pixel> grey = Grey();
    ASSERT_EQ(colour.size(), grey.size());
    ASSERT_FALSE(grey.empty());

    // Wherever the colour logo is darker, the grey one is not lighter: the same picture.
    std::vector<size_t> order(colour.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return Luminance(colour[a]) < Luminance(colour[b]);
    });
    int reversed = 0;
    int lightestBelow = -1;  // the lightest grey among colour pixels strictly darker
    for (size_t i = 0; i < order.size();) {
        size_t end = i;
        int lightest = -1;
        while (end < order.size() &&
               Luminance(colour[order[end]]) == Luminance(colour[order[i]])) {
            const int level = grey[order[end]].r;
            if (level < lightestBelow)
                ++reversed;
            lightest = std::max(lightest, level);
            ++end;
        }
        lightestBelow = std::max(lightestBelow, lightest);
        i = end;
    }
    EXPECT_EQ(reversed, 0) << "grey pixels darker than the grey of a darker colour pixel";

    std::vector<int> levels;
    for (const Pixel& g : grey)
        levels.push_back(g.r);
    std::sort(levels.begin(), levels.end());
    const auto distinct = std::unique(levels.begin(), levels.end()) - levels.begin();
    EXPECT_GE(distinct, 3) << "card, name and corners must stay apart in grey";
}

TEST_P(LogoArt, GreyLogoIsLightAndLowInContrast) {
    const std::vector<Pixel> colour = Colour();
    const std::vector<Pixel> grey = Grey();
    ASSERT_EQ(colour.size(), grey.size());
    ASSERT_FALSE(grey.empty());

    double colourSum = 0;
    double greySum = 0;
    int darkest = 255;
    int lightest = 0;
    for (size_t i = 0; i < grey.size(); ++i) {
        colourSum += Luminance(colour[i]);
        greySum += Luminance(grey[i]);
        darkest = std::min(darkest, Luminance(grey[i]));
        lightest = std::max(lightest, Luminance(grey[i]));
    }
    const double colourMean = colourSum / colour.size();
    const double greyMean = greySum / grey.size();
    // A grey logo by luminance alone is as dark as the lit one and reads as lit at a glance.
    EXPECT_GE(greyMean, colourMean + 64) << "mean luminance: grey " << greyMean << ", colour "
                                         << colourMean;
    EXPECT_GE(greyMean, 160) << "the grey logo is dark";
    EXPECT_LE(lightest - darkest, 96) << "grey levels from " << darkest << " to " << lightest;
}

TEST_P(LogoArt, ColourLogoIsClearlyColoured) {
    const std::vector<Pixel> colour = Colour();
    ASSERT_FALSE(colour.empty());
    size_t vivid = 0;
    for (const Pixel& p : colour) {
        const int high = std::max({p.r, p.g, p.b});
        const int low = std::min({p.r, p.g, p.b});
        if (high - low >= 64)
            ++vivid;
    }
    EXPECT_GE(vivid, colour.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(Issuers, LogoArt,
                         testing::Combine(testing::ValuesIn(kLogoPairs),
                                          testing::ValuesIn(kScales)),
                         [](const testing::TestParamInfo<LogoArt::ParamType>& info) {
                             return std::string(std::get<0>(info.param).family) + "_" +
                                    std::to_string(std::get<1>(info.param).dpi);
                         });

} // namespace
