// An image of the program's resources in the size of one DPI, owned: an icon `size` pixels
// square at 100 %, or a bitmap drawn at each scale. Loading it for another DPI hands the new
// image to whoever shows it before the old one is freed, so that no window ever shows a
// freed image and none is kept beside the one that replaced it.
#ifndef VERINUM_PLATFORM_SCALEDIMAGE_H
#define VERINUM_PLATFORM_SCALEDIMAGE_H

#include <windows.h>

#include <utility>

class ScaledImage {
public:
    // Holds nothing, and loads nothing.
    ScaledImage() = default;
    static ScaledImage Icon(UINT id, int size);
    // The bitmap at 100 % has id `id` and measures `size`; the one at scale index k (see
    // ImageScaleIndex) has id `id + idStep * k`.
    static ScaledImage Bitmap(UINT id, UINT idStep, SIZE size);

    ScaledImage(ScaledImage&& other) noexcept { Swap(other); }
    ScaledImage& operator=(ScaledImage&& other) noexcept {
        ScaledImage gone(std::move(other));
        Swap(gone);
        return *this;
    }
    ScaledImage(const ScaledImage&) = delete;
    ScaledImage& operator=(const ScaledImage&) = delete;
    ~ScaledImage() { Free(); }

    // Loads the image for `dpi`, unless it holds that one already, and calls `show` with it
    // (null when it cannot be loaded); the image it held before is freed after that.
    template <typename Show> void Load(UINT dpi, Show&& show) {
        if (m_image && dpi == m_dpi)
            return;
        ScaledImage fresh = LoadedFor(dpi);
        show(fresh.m_image);
        Swap(fresh);
    }
    void Load(UINT dpi) {
        Load(dpi, [](HANDLE) {});
    }
    // Frees the image; the next Load loads it again.
    void Reset() { ScaledImage(m_kind).Swap(*this); }

    HANDLE Get() const { return m_image; }
    UINT Dpi() const { return m_dpi; }

private:
    struct Kind {
        UINT type = IMAGE_ICON;
        UINT id = 0;
        UINT idStep = 0;
        SIZE size{};
    };
    explicit ScaledImage(const Kind& kind) : m_kind(kind) {}
    ScaledImage LoadedFor(UINT dpi) const;
    void Swap(ScaledImage& other) noexcept {
        std::swap(m_kind, other.m_kind);
        std::swap(m_image, other.m_image);
        std::swap(m_dpi, other.m_dpi);
    }
    void Free();

    Kind m_kind;
    HANDLE m_image = nullptr;
    UINT m_dpi = 0;
};

#endif
