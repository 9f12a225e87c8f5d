// The windows in a high-contrast palette, set while they are open as a high-contrast theme
// sets the system's colours (Wine cannot switch Windows' setting itself), and put back
// after: every text that the program colours itself is read from the screen for its
// contrast with what stands behind it.
#include "app/CAboutDlg.h"
#include "app/CVerinumDlg.h"
#include "platform/AfxOle.h"
#include "platform/HighContrast.h"
#include "res/resource.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

// Windows' "High Contrast Black": white text, yellow links, on black.
class HighContrastBlack {
public:
    HighContrastBlack() {
        for (int i = 0; i < kCount; ++i)
            m_saved[i] = ::GetSysColor(kElements[i]);
        const COLORREF black[kCount] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0),
                                        RGB(255, 255, 255), RGB(255, 255, 0),   RGB(255, 255, 255),
                                        RGB(128, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128)};
        ::SetSysColors(kCount, kElements, black);
    }
    ~HighContrastBlack() { ::SetSysColors(kCount, kElements, m_saved); }
    HighContrastBlack(const HighContrastBlack&) = delete;
    HighContrastBlack& operator=(const HighContrastBlack&) = delete;

private:
    static constexpr int kCount = 9;
    static constexpr int kElements[kCount] = {COLOR_WINDOW,    COLOR_WINDOWTEXT, COLOR_BTNFACE,
                                              COLOR_BTNTEXT,   COLOR_HOTLIGHT,   COLOR_BTNHIGHLIGHT,
                                              COLOR_BTNSHADOW, COLOR_3DLIGHT,    COLOR_3DDKSHADOW};
    COLORREF m_saved[kCount];
};

// A text as the screen shows it: the colour most of its pixels have is what stands behind
// it, every other colour is its ink.
struct TextOnScreen {
    COLORREF background = 0;
    int inkPixels = 0;
    double lowestRatio = 21;
};

// Only where the window is not under a sibling: the About box's link reaches under OK.
TextOnScreen Read(HWND window) {
    WindowPicture picture(window);
    const HWND parent = ::GetParent(window);
    std::map<COLORREF, int> counts;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            POINT point{x, y};
            ::MapWindowPoints(window, parent, &point, 1);
            if (::ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE) == window)
                ++counts[picture.Pixel(x, y)];
        }
    }
    TextOnScreen text;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            text.background = colour;
        }
    for (const auto& [colour, count] : counts) {
        if (colour == text.background)
            continue;
        text.inkPixels += count;
        text.lowestRatio = std::min(text.lowestRatio, ContrastRatio(colour, text.background));
    }
    return text;
}

class HighContrast : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_dialog.Create());
        ASSERT_TRUE(m_about.Create());
        // Beside the main window, so that the screen shows both whole.
        RECT main;
        ::GetWindowRect(m_dialog.GetSafeHwnd(), &main);
        ::SetWindowPos(m_about.GetSafeHwnd(), HWND_TOP, main.right + 10, main.top, 0, 0,
                       SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SetWindowTextA(Item(IDC_NUMBER), "4000 0000 0000 0002");
        ::SendMessageA(m_dialog.GetSafeHwnd(), WM_COMMAND, ID_MENU_CHECK, 0);
        PumpPending(m_dialog.GetSafeHwnd());
    }

    HWND Item(int id) const { return ::GetDlgItem(m_dialog.GetSafeHwnd(), id); }

    // The texts the program colours itself, and a system-coloured label beside them.
    std::map<std::string, HWND> Texts() const {
        const HWND about = m_about.GetSafeHwnd();
        return {{"result", Item(IDC_RESULT)},
                {"number label", ::GetWindow(Item(IDC_NUMBER), GW_HWNDPREV)},
                {"link", ::GetDlgItem(about, IDC_HOMELINK)}};
    }

    CVerinumDlg m_dialog;
    CAboutDlg m_about;
};

TEST_F(HighContrast, EveryTextTakesTheSystemsColoursAtLeastFourAndAHalfToOne) {
    HighContrastBlack palette;
    PumpPending();
    ASSERT_TRUE(IsHighContrast());
    for (const auto& [name, window] : Texts()) {
        const TextOnScreen text = Read(window);
        EXPECT_EQ(text.background, RGB(0, 0, 0)) << name;
        EXPECT_GT(text.inkPixels, 20) << name;
        EXPECT_GE(text.lowestRatio, 4.5) << name;
        std::printf("%s: lowest contrast %.2f:1 over %d ink pixels\n", name.c_str(),
                    text.lowestRatio, text.inkPixels);
    }
    // The verdict in the window's text colour, the link in the system's colour for links.
    EXPECT_GT(WindowPicture(Item(IDC_RESULT)).Count(RGB(255, 255, 255)), 20);
    const HWND link = ::GetDlgItem(m_about.GetSafeHwnd(), IDC_HOMELINK);
    EXPECT_GT(WindowPicture(link).Count(RGB(255, 255, 0)), 20);
    // The buttons' face follows the colours it was made with no longer.
    EXPECT_EQ(WindowPicture(Item(IDC_CHECK)).Pixel(2, 2), RGB(0, 0, 0));
}

TEST_F(HighContrast, TheOrdinaryColoursComeBackWithTheOrdinaryScheme) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    { HighContrastBlack palette; }
    PumpPending();
    ASSERT_FALSE(IsHighContrast());
    EXPECT_EQ(Read(Item(IDC_RESULT)).background, RGB(255, 255, 255));
    EXPECT_EQ(WindowPicture(Item(IDC_CHECK)).Pixel(2, 2), face);
    const HWND link = ::GetDlgItem(m_about.GetSafeHwnd(), IDC_HOMELINK);
    EXPECT_GT(WindowPicture(link).Count(RGB(0, 0, 255)), 20);
}

} // namespace
