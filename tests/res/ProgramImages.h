// The real Verinum.exe's icons and bitmaps, loaded from its resources the way the program
// loads them and read back pixel by pixel, whatever the display's colour depth.
#ifndef VERINUM_TESTS_RES_PROGRAMIMAGES_H
#define VERINUM_TESTS_RES_PROGRAMIMAGES_H

#include <windows.h>

#include <cstdint>
#include <vector>

struct Pixel {
    int r, g, b;
};

// Transparent pixels read as 0, 0, 0, 0; drawn ones with alpha 255. A pixel that lets the
// background partly through reads with alpha 1, which no expected picture has.
struct PixelWithAlpha {
    int r, g, b, a;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // top row first; empty when the bitmap does not load
};

struct Icon {
    int width = 0;
    int height = 0;
    POINT hotSpot{};
    std::vector<PixelWithAlpha> pixels; // top row first; empty when the icon does not load
};

// Verinum.exe, named by the environment's VERINUM_EXE, mapped as data only.
class ProgramImages {
public:
    ProgramImages();
    ~ProgramImages();
    ProgramImages(const ProgramImages&) = delete;
    ProgramImages& operator=(const ProgramImages&) = delete;

    bool Loaded() const { return m_module != nullptr; }

    // As the program loads a logo: LoadBitmap, a bitmap compatible with the display.
    Bitmap ReadBitmap(int id) const;
    // As the program loads an icon for a display scale: LoadImage at that size, which takes
    // the icon's image of exactly that size if there is one and stretches another if not.
    Icon ReadIcon(int id, int size) const;

private:
    HMODULE m_module;
};

// 64-bit FNV-1a of the channels in order (R, G, B, and A for icons), as the art script
// hashes what it draws.
std::uint64_t HashPixels(const std::vector<Pixel>& pixels);
std::uint64_t HashPixels(const std::vector<PixelWithAlpha>& pixels);

#endif
