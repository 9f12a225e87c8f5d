/*
 * Reads bitmaps and icons out of a module mapped as data, turns them into plain lists of pixels,
 * and folds such lists into 64-bit hashes. ReadBitmap has GDI convert the pixels to 32 bits, while
 * ReadIcon draws the icon twice through DrawOver and works out transparency by comparing the two
 * pictures. Both get their row order from TopDown32. GDI handles sit in owning pointers, so the
 * early returns release them, and a failed read shows as an empty pixel list.
 */
#include "ProgramImages.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace {

struct DcDeleter {
    void operator()(HDC dc) const { ::DeleteDC(dc); }
};
using OwnedDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

struct GdiDeleter {
    void operator()(HGDIOBJ object) const { ::DeleteObject(object); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiDeleter>;

struct IconDeleter {
    void operator()(HICON icon) const { ::DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // A negative height makes GDI keep the top row first; a positive one would turn the picture
    // upside down. Rows of 32-bit pixels need no padding, so width * height entries cover the
    // image exactly.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

// The icon drawn whole, as the icon buttons draw it (DrawState draws an icon with
// DrawIconEx), over a background of one colour.
std::vector<RGBQUAD> DrawOver(HICON icon, int width, int height, BYTE background) {
    const BITMAPINFO format = TopDown32(width, height);
    void* bits = nullptr;
    // The pixel memory belongs to the bitmap: bits is valid only while canvas lives, which is why
    // the result is a copy.
    OwnedBitmap canvas(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    OwnedDc dc(::CreateCompatibleDC(nullptr));
    if (!canvas || !dc)
        return {};
    auto* first = static_cast<RGBQUAD*>(bits);
    std::fill_n(first, width * height, RGBQUAD{background, background, background, 0});
    // The old bitmap goes back before the owners clean up, because a bitmap still selected into a
    // DC cannot be deleted. GDI may batch its drawing, so the flush has to come before the memory
    // is read directly.
    HGDIOBJ old = ::SelectObject(dc.get(), canvas.get());
    ::DrawIconEx(dc.get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    ::GdiFlush();
    ::SelectObject(dc.get(), old);
    return std::vector<RGBQUAD>(first, first + width * height);
}

constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ull;

void Mix(std::uint64_t& hash, int value) {
    // Each call takes in one channel as one byte, which holds for values from 0 to 255. A negative
    // value would be sign-extended and change the upper bits as well.
    hash ^= static_cast<std::uint64_t>(value);
    hash *= 0x100000001B3ull;
}

} // namespace

// The handle stays null when VERINUM_EXE is not set or the load fails. Ask Loaded() before
// reading, since a null module makes LoadBitmap look among the system's own bitmaps.
ProgramImages::ProgramImages()
    : m_module(std::getenv("VERINUM_EXE")
                   ? ::LoadLibraryExA(std::getenv("VERINUM_EXE"), nullptr, LOAD_LIBRARY_AS_DATAFILE)
                   : nullptr) {}

ProgramImages::~ProgramImages() {
    if (m_module)
        ::FreeLibrary(m_module);
}

Bitmap ProgramImages::ReadBitmap(int id) const {
    Bitmap result;
    OwnedBitmap bitmap(::LoadBitmapA(m_module, MAKEINTRESOURCEA(id)));
    BITMAP info{};
    if (!bitmap || !::GetObjectA(bitmap.get(), sizeof info, &info))
        return result;
    BITMAPINFO format = TopDown32(info.bmWidth, info.bmHeight);
    std::vector<RGBQUAD> raw(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    OwnedDc dc(::CreateCompatibleDC(nullptr));
    // GetDIBits returns the number of rows it copied. The size is filled in after this check, so a
    // failed read leaves 0 by 0 as well as no pixels.
    if (::GetDIBits(dc.get(), bitmap.get(), 0, info.bmHeight, raw.data(), &format,
                    DIB_RGB_COLORS) != info.bmHeight)
        return result;
    result.width = info.bmWidth;
    result.height = info.bmHeight;
    for (const RGBQUAD& q : raw)
        result.pixels.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue});
    return result;
}

Icon ProgramImages::ReadIcon(int id, int size) const {
    Icon result;
    OwnedIcon icon(static_cast<HICON>(
        ::LoadImageA(m_module, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0)));
    ICONINFO parts{};
    if (!icon || !::GetIconInfo(icon.get(), &parts))
        return result;
    // GetIconInfo hands out new copies of both bitmaps, and the caller has to delete them.
    OwnedBitmap mask(parts.hbmMask);
    OwnedBitmap colour(parts.hbmColor);
    BITMAP info{};
    ::GetObjectA(colour ? colour.get() : mask.get(), sizeof info, &info);
    result.width = info.bmWidth;
    // An icon without a colour bitmap keeps two masks stacked in one, so a 32 by 64 mask means a
    // 32 by 32 icon.
    result.height = colour ? info.bmHeight : info.bmHeight / 2;
    result.hotSpot = {static_cast<LONG>(parts.xHotspot), static_cast<LONG>(parts.yHotspot)};

    // Drawn over black and over white: a drawn pixel is the same on both, a transparent one
    // is each background.
    const std::vector<RGBQUAD> onBlack = DrawOver(icon.get(), result.width, result.height, 0);
    const std::vector<RGBQUAD> onWhite = DrawOver(icon.get(), result.width, result.height, 255);
    if (onBlack.empty() || onWhite.empty())
        return result;
    // 765 is 3 * 255, pure white. A pixel of 200, 0, 0 on both pictures gets alpha 255; 0, 0, 0
    // against 255, 255, 255 becomes four zeros; 100, 0, 0 against 227, 127, 127 fits neither case
    // and keeps its reading over black with alpha 1.
    for (size_t i = 0; i < onBlack.size(); ++i) {
        const RGBQUAD& b = onBlack[i];
        const RGBQUAD& w = onWhite[i];
        if (b.rgbRed == w.rgbRed && b.rgbGreen == w.rgbGreen && b.rgbBlue == w.rgbBlue)
            result.pixels.push_back({b.rgbRed, b.rgbGreen, b.rgbBlue, 255});
        else if (b.rgbRed + b.rgbGreen + b.rgbBlue == 0 && w.rgbRed + w.rgbGreen + w.rgbBlue == 765)
            result.pixels.push_back({0, 0, 0, 0});
        else
            result.pixels.push_back({b.rgbRed, b.rgbGreen, b.rgbBlue, 1});
    }
    return result;
}

std::uint64_t HashPixels(const std::vector<Pixel>& pixels) {
    // An empty list hashes to this starting value, so an image that did not load still has a hash.
    std::uint64_t hash = kFnvOffset;
    for (const Pixel& p : pixels) {
        Mix(hash, p.r);
        Mix(hash, p.g);
        Mix(hash, p.b);
    }
    return hash;
}

std::uint64_t HashPixels(const std::vector<PixelWithAlpha>& pixels) {
    std::uint64_t hash = kFnvOffset;
    for (const PixelWithAlpha& p : pixels) {
        Mix(hash, p.r);
        Mix(hash, p.g);
        Mix(hash, p.b);
        Mix(hash, p.a);
    }
    return hash;
}
