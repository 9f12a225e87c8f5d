#include "platform/HighContrast.h"

#include <cmath>
#include <utility>

namespace {
// The guidelines' level for text that must stay readable at any size.
constexpr double kHighContrastRatio = 7.0;

double Channel(BYTE value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF colour) {
    return 0.2126 * Channel(GetRValue(colour)) + 0.7152 * Channel(GetGValue(colour)) +
           0.0722 * Channel(GetBValue(colour));
}
} // namespace

double ContrastRatio(COLORREF a, COLORREF b) {
    double light = Luminance(a);
    double dark = Luminance(b);
    if (light < dark)
        std::swap(light, dark);
    return (light + 0.05) / (dark + 0.05);
}

bool IsHighContrast() {
    HIGHCONTRASTA setting{};
    setting.cbSize = sizeof setting;
    if (::SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
        (setting.dwFlags & HCF_HIGHCONTRASTON))
        return true;
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    return ::GetSysColor(COLOR_BTNFACE) == window &&
           ContrastRatio(::GetSysColor(COLOR_WINDOWTEXT), window) >= kHighContrastRatio;
}
