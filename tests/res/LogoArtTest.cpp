// The issuer logos as the program loads them from its linked resources, read back pixel by
// pixel. The grey logos must be grey in every pixel and show their own family's colour logo
// (the same picture, light and dark in the same order, so no pair of ids is crossed), but
// light and soft, so that a grey logo reads as "not this card" beside a lit one. The colour
// logos must show colour: otherwise a check would light a logo that looks no different from
// the grey one.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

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

constexpr int kLogoWidth = 50;
constexpr int kLogoHeight = 31;

struct Pixel {
    int r, g, b;
};

// Loads a bitmap resource of this executable as a DIB section, so that reading it back does
// not depend on the colour depth of the display, and returns its pixels top row first.
std::vector<Pixel> ReadLogo(int id) {
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr),
                                                     MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0,
                                                     LR_CREATEDIBSECTION));
    if (!bitmap) {
        ADD_FAILURE() << "bitmap " << id << " does not load";
        return {};
    }
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, kLogoWidth) << "bitmap " << id;
    EXPECT_EQ(info.bmHeight, kLogoHeight) << "bitmap " << id;

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = kLogoWidth;
    format.bmiHeader.biHeight = -kLogoHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> raw(kLogoWidth * kLogoHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    const int rows = GetDIBits(dc, bitmap, 0, kLogoHeight, raw.data(), &format, DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(bitmap);
    EXPECT_EQ(rows, kLogoHeight) << "bitmap " << id;

    std::vector<Pixel> pixels;
    for (const RGBQUAD& q : raw)
        pixels.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue});
    return pixels;
}

int Luminance(const Pixel& p) { return (299 * p.r + 587 * p.g + 114 * p.b + 500) / 1000; }

// Names the family in failure messages instead of dumping the record's bytes.
void PrintTo(const LogoPair& pair, std::ostream* os) { *os << pair.family; }

class LogoArt : public testing::TestWithParam<LogoPair> {};

TEST_P(LogoArt, GreyLogoIsGreyInEveryPixel) {
    const std::vector<Pixel> grey = ReadLogo(GetParam().greyId);
    ASSERT_FALSE(grey.empty());
    int notGrey = 0;
    for (const Pixel& g : grey) {
        if (g.r != g.g || g.g != g.b)
            ++notGrey;
    }
    EXPECT_EQ(notGrey, 0) << "pixels of the grey logo with R, G and B not all equal";
}

TEST_P(LogoArt, GreyLogoShowsItsColourLogosPicture) {
    const std::vector<Pixel> colour = ReadLogo(GetParam().colourId);
    const std::vector<Pixel> grey = ReadLogo(GetParam().greyId);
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
    const std::vector<Pixel> colour = ReadLogo(GetParam().colourId);
    const std::vector<Pixel> grey = ReadLogo(GetParam().greyId);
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
    const std::vector<Pixel> colour = ReadLogo(GetParam().colourId);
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

INSTANTIATE_TEST_SUITE_P(Issuers, LogoArt, testing::ValuesIn(kLogoPairs),
                         [](const testing::TestParamInfo<LogoPair>& info) {
                             return std::string(info.param.family);
                         });

} // namespace
