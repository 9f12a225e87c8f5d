// The main dialog and the About box at a display scale: every image the program draws at
// that scale's size and in its place, every text whole, a check that lights the logo, and a
// move to a monitor of another scale. Run as `dpi_tests --dpi=N`: the program starts itself
// again under Wine's display DPI set to N, as a user at that scale runs it.
#include "app/CAboutDlg.h"
#include "app/CVerinumDlg.h"
#include "platform/AfxOle.h"
#include "platform/Dpi.h"
#include "controls/CIconButton.h"
#include "res/resource.h"
#include "tests/ui/TestHosts.h"
#include "tests/ui/support/ProcessResources.h"
#include "tests/ui/support/TimeScale.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

UINT g_dpi = 0; // the scale this run was asked for

constexpr char kChildVariable[] = "VERINUM_DPI_TEST_RUN";
constexpr char kDesktopKey[] = "Control Panel\\Desktop";
constexpr char kLogPixels[] = "LogPixels";

// The four scales the images are drawn for.
constexpr UINT kScales[] = {96, 120, 144, 192};

// A logo's share of the main window's width at 100 %: 50 of 326 pixels.
constexpr double kLogoShareAt100 = 50.0 / 326.0;

UINT ScreenDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

int ScaleIndexOf(UINT dpi) {
    const auto found = std::find(std::begin(kScales), std::end(kScales), dpi);
    EXPECT_NE(std::end(kScales), found) << dpi << " DPI is none of the four scales";
    return found == std::end(kScales) ? 0 : static_cast<int>(found - std::begin(kScales));
}

// The scale a test moves the window to: one at which the layout, which Wine does not lay
// out again, still holds every image.
UINT OtherScale() {
    return g_dpi == 96 ? 120 : 96;
}

SIZE LogoSize(UINT dpi) {
    return {::MulDiv(50, static_cast<int>(dpi), 96), ::MulDiv(31, static_cast<int>(dpi), 96)};
}

int IconSize(UINT dpi) {
    return ::MulDiv(32, static_cast<int>(dpi), 96);
}

// A scale between the four the images are drawn for: 175 %.
constexpr UINT kBetweenScales = 168;

// The face and height of the font that the dialog manager makes for the templates' 8-point
// MS Sans Serif at that DPI, in the scalable twin where the raster face has no such size.
std::string FaceAt(UINT dpi) {
    return dpi > 144 ? "Microsoft Sans Serif" : "MS Sans Serif";
}

LONG HeightAt(UINT dpi) {
    return -::MulDiv(8, static_cast<int>(dpi), 72);
}

LOGFONTA FontOf(HWND control) {
    LOGFONTA font{};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)), sizeof(font),
                 &font);
    return font;
}

// Tells a dialog that it has moved to a monitor of that DPI, in the rectangle it has.
void MoveToScale(HWND dialog, UINT dpi) {
    RECT suggested;
    ::GetWindowRect(dialog, &suggested);
    ::SendMessageA(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&suggested));
    PumpPending(dialog);
}

// Every text control of a dialog shows the dialog's font for that DPI.
void ExpectTextsInTheFontOf(HWND dialog, UINT dpi) {
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const std::string text = WindowText(child);
        const LONG type = ::GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK;
        char className[16] = "";
        ::GetClassNameA(child, className, sizeof(className));
        const bool picture =
            _stricmp(className, "Static") == 0 && (type == SS_BITMAP || type == SS_ICON);
        if (text.empty() || picture)
            continue;
        const LOGFONTA font = FontOf(child);
        EXPECT_EQ(FaceAt(dpi), font.lfFaceName) << text << " at " << dpi << " DPI";
        EXPECT_EQ(HeightAt(dpi), font.lfHeight) << text << " at " << dpi << " DPI";
    }
}

// A picture drawn for comparison with the screen, on the dialog's face colour.
class Drawing {
public:
    Drawing(int width, int height) : m_width(width), m_height(height) {
        const HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        m_previous = ::SelectObject(m_dc, m_bitmap);
        const RECT all{0, 0, width, height};
        ::FillRect(m_dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    ~Drawing() {
        ::SelectObject(m_dc, m_previous);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    HDC Dc() const { return m_dc; }
    // Pixels of the picture that differ from the screen's with the picture at (left, top).
    int DifferencesFrom(const WindowPicture& shown, int left, int top) const {
        int differences = 0;
        // Only what lies inside the window can be seen.
        for (int y = std::max(0, -top); y < m_height && top + y < shown.Height(); ++y)
            for (int x = std::max(0, -left); x < m_width && left + x < shown.Width(); ++x)
                differences += shown.Pixel(left + x, top + y) != ::GetPixel(m_dc, x, y);
        return differences;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

struct Button {
    int id;
    UINT icon;
};
constexpr Button kButtons[] = {
    {IDC_CUT, IDI_CUT},     {IDC_COPY, IDI_COPY},   {IDC_PASTE, IDI_PASTE},
    {IDC_CLEAR, IDI_CLEAR}, {IDC_CHECK, IDI_CHECK},
};

// Each logo control with its colour and grey bitmaps and its place in the layout, in dialog
// units.
struct Logo {
    int id;
    int colour;
    int grey;
    POINT place;
};
constexpr Logo kLogos[] = {
    {IDC_LOGO_VISA, IDB_VISA, IDB_VISA_GREY, {11, 74}},
    {IDC_LOGO_MASTERCARD, IDB_MASTERCARD, IDB_MASTERCARD_GREY, {54, 74}},
    {IDC_LOGO_AMEX, IDB_AMEX, IDB_AMEX_GREY, {97, 74}},
    {IDC_LOGO_DINERS, IDB_DINERS, IDB_DINERS_GREY, {11, 100}},
    {IDC_LOGO_DISCOVER, IDB_DISCOVER, IDB_DISCOVER_GREY, {55, 100}},
    {IDC_LOGO_JCB, IDB_JCB, IDB_JCB_GREY, {97, 100}},
};

// The place of a child in its parent's client area.
RECT PlaceOf(HWND child) {
    RECT rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof(info), &info);
    return {info.bmWidth, info.bmHeight};
}

// The width of an icon's image.
int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!::GetIconInfo(icon, &info))
        return 0;
    const SIZE size = BitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return size.cx;
}

int SmallIconWidth(HWND window) {
    return IconWidth(reinterpret_cast<HICON>(::SendMessageA(window, WM_GETICON, ICON_SMALL, 0)));
}

HBITMAP ShownBitmap(HWND logo) {
    return reinterpret_cast<HBITMAP>(::SendMessageA(logo, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

// The text's extent in the control's own font.
SIZE TextExtent(HWND control, const std::string& text) {
    const HDC dc = ::GetDC(control);
    const HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT rect{0, 0, 0, 0};
    ::DrawTextA(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return {rect.right, rect.bottom};
}

class AtDisplayScale : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AfxOleInit());
        AfxEnableControlContainer();
        ASSERT_TRUE(m_dialog.Create());
        m_hwnd = m_dialog.m_hWnd;
        PumpPending(m_hwnd);
    }

    HWND Item(int id) const { return ::GetDlgItem(m_hwnd, id); }

    void Check(const char* number) {
        ::SetWindowTextA(Item(IDC_NUMBER), number);
        ::SendMessageA(m_hwnd, WM_COMMAND, ID_MENU_CHECK, 0);
        PumpPending(m_hwnd);
    }

    // Pixels of the button's icon on the screen that differ from the icon of that scale's
    // size, 3 pixels (at 100 %) from the button's left edge and centred vertically, moved
    // by `offset` pixels right and down.
    // Between two of the four scales, the icon is the larger one's image shrunk.
    int IconDifferences(const Button& button, UINT dpi, int offset = 0) {
        const int size = IconSize(dpi);
        const HWND hwnd = Item(button.id);
        RECT client;
        ::GetClientRect(hwnd, &client);
        const int drawn = dpi == kBetweenScales ? IconSize(192) : size;
        HICON icon = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr),
                                                     MAKEINTRESOURCEA(button.icon), IMAGE_ICON,
                                                     drawn, drawn, LR_DEFAULTCOLOR));
        if (drawn != size)
            icon = static_cast<HICON>(::CopyImage(icon, IMAGE_ICON, size, size, LR_COPYDELETEORG));
        Drawing expected(size, size);
        ::DrawIconEx(expected.Dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        ::DestroyIcon(icon);
        const WindowPicture shown(hwnd);
        return expected.DifferencesFrom(shown, ::MulDiv(3, static_cast<int>(dpi), 96) + offset,
                                        (client.bottom - size) / 2 + offset);
    }

    void ExpectIconsDrawnAt(UINT dpi) {
        for (const Button& button : kButtons)
            EXPECT_EQ(0, IconDifferences(button, dpi)) << "button " << button.id << " at " << dpi
                                                       << " DPI";
    }

    // Each logo control shows a bitmap of the scale's size, at its place in the layout, and
    // the screen shows that bitmap whole: colour for the lit one, grey for the others.
    void ExpectLogosDrawnAt(UINT dpi, int litId) {
        const SIZE size = LogoSize(dpi);
        for (const Logo& logo : kLogos) {
            const HWND hwnd = Item(logo.id);
            const HBITMAP shown = ShownBitmap(hwnd);
            ASSERT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(shown))) << logo.id;
            const SIZE bitmapSize = BitmapSize(shown);
            EXPECT_EQ(size.cx, bitmapSize.cx) << logo.id;
            EXPECT_EQ(size.cy, bitmapSize.cy) << logo.id;

            RECT layout{logo.place.x, logo.place.y, 0, 0};
            ::MapDialogRect(m_hwnd, &layout);
            const RECT place = PlaceOf(hwnd);
            EXPECT_EQ(layout.left, place.left) << logo.id;
            EXPECT_EQ(layout.top, place.top) << logo.id;
            EXPECT_EQ(size.cx, place.right - place.left) << logo.id;
            EXPECT_EQ(size.cy, place.bottom - place.top) << logo.id;

            // The resource drawn for that scale, as the art script made it; between two of
            // the four, the larger one's shrunk.
            const bool between = dpi == kBetweenScales;
            const int id = (logo.id == litId ? logo.colour : logo.grey) +
                           IDB_SCALE_STEP * (between ? 3 : ScaleIndexOf(dpi));
            HBITMAP art = static_cast<HBITMAP>(::LoadImageA(
                ::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
            if (between)
                art = static_cast<HBITMAP>(
                    ::CopyImage(art, IMAGE_BITMAP, size.cx, size.cy, LR_COPYDELETEORG));
            ASSERT_NE(nullptr, art) << id;
            Drawing expected(size.cx, size.cy);
            const HDC artDc = ::CreateCompatibleDC(expected.Dc());
            const HGDIOBJ previous = ::SelectObject(artDc, art);
            ::BitBlt(expected.Dc(), 0, 0, size.cx, size.cy, artDc, 0, 0, SRCCOPY);
            ::SelectObject(artDc, previous);
            ::DeleteDC(artDc);
            ::DeleteObject(art);
            const WindowPicture screen(hwnd);
            EXPECT_EQ(0, expected.DifferencesFrom(screen, 0, 0)) << "logo " << logo.id;
        }
    }

    CVerinumDlg m_dialog;
    HWND m_hwnd = nullptr;
};

TEST_F(AtDisplayScale, RunsAtTheScaleAsked) {
    ASSERT_EQ(g_dpi, ScreenDpi()) << "Wine's display DPI did not take";
    EXPECT_EQ(g_dpi, GetWindowDpi(m_hwnd));
    EXPECT_EQ(g_dpi, GetWindowDpi(Item(IDC_CHECK)));
    // The caption's icon, from the image drawn for that size.
    EXPECT_EQ(::MulDiv(16, static_cast<int>(g_dpi), 96), SmallIconWidth(m_hwnd));
}

TEST_F(AtDisplayScale, IconsAndLogosAreDrawnAtTheScalesSizeInTheirPlaces) {
    ExpectIconsDrawnAt(g_dpi);
    ExpectLogosDrawnAt(g_dpi, 0);

    RECT window;
    ::GetWindowRect(m_hwnd, &window);
    const double share = static_cast<double>(LogoSize(g_dpi).cx) / (window.right - window.left);
    std::printf("at %u DPI a logo is %ld of the window's %ld pixels: a share of %.3f (%.3f at "
                "100 %%)\n",
                g_dpi, LogoSize(g_dpi).cx, window.right - window.left, share, kLogoShareAt100);
    EXPECT_NEAR(kLogoShareAt100, share, 0.1 * kLogoShareAt100);
}

TEST_F(AtDisplayScale, APressedButtonsSunkenFrameAndOffsetFollowTheScale) {
    const Button& check = kButtons[4];
    const HWND hwnd = Item(check.id);
    const WindowPicture idle(hwnd);
    ::SendMessageA(hwnd, BM_SETSTATE, TRUE, 0);
    PumpPending(m_hwnd);
    // One pixel at 100 %, in the shadow colour along the top and the left.
    const int line = ::MulDiv(1, static_cast<int>(g_dpi), 96);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    {
        const WindowPicture shown(hwnd);
        // Inside the frame, the pressed face is the idle one moved by that offset: the
        // caption as well as the icon.
        int unmoved = 0;
        for (int y = line; y + 2 * line < shown.Height(); ++y)
            for (int x = line; x + 2 * line < shown.Width(); ++x)
                unmoved += shown.Pixel(x + line, y + line) != idle.Pixel(x, y);
        EXPECT_EQ(0, unmoved);
        for (int i = 0; i < line; ++i) {
            EXPECT_EQ(shadow, shown.Pixel(shown.Width() / 2, i)) << "row " << i;
            EXPECT_EQ(shadow, shown.Pixel(i, shown.Height() / 2)) << "column " << i;
        }
        EXPECT_NE(shadow, shown.Pixel(shown.Width() / 2, line));
        EXPECT_NE(shadow, shown.Pixel(line, shown.Height() / 2));
    }
    EXPECT_EQ(0, IconDifferences(check, g_dpi, line));
    ::SendMessageA(hwnd, BM_SETSTATE, FALSE, 0);
    PumpPending(m_hwnd);
    EXPECT_EQ(0, IconDifferences(check, g_dpi));
}

TEST_F(AtDisplayScale, TheBannerKeepsItsPlaceInTheLayout) {
    RECT layout{159, 103, 159 + 36, 103 + 14};
    ::MapDialogRect(m_hwnd, &layout);
    const RECT place = PlaceOf(Item(IDC_BANNER));
    EXPECT_EQ(layout.left, place.left);
    EXPECT_EQ(layout.top, place.top);
    EXPECT_EQ(layout.right, place.right);
    EXPECT_EQ(layout.bottom, place.bottom);
}

TEST_F(AtDisplayScale, NoTextIsCutOff) {
    // The longest verdict in the result field.
    Check("30000000000004");
    ASSERT_EQ("Valid Diners/Carte Blanche", WindowText(Item(IDC_RESULT)));

    for (HWND child = ::GetWindow(m_hwnd, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = "";
        ::GetClassNameA(child, className, sizeof(className));
        // A logo shows a picture, and its window text names that picture's resource.
        const bool picture = (::GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP &&
                             _stricmp(className, "Static") == 0;
        const std::string text = WindowText(child);
        if (text.empty() || picture || _stricmp(className, "Edit") == 0)
            continue;
        RECT client;
        ::GetClientRect(child, &client);
        const SIZE extent = TextExtent(child, text);
        // A button's caption has the room right of its icon.
        const int room = _stricmp(className, "Button") == 0
                             ? client.right - ::MulDiv(3, static_cast<int>(g_dpi), 96) -
                                   IconSize(g_dpi)
                             : client.right;
        EXPECT_LE(extent.cx, room) << text;
        EXPECT_LE(extent.cy, client.bottom) << text;
    }

    // The menu bar holds its four menus in one row.
    RECT first;
    RECT last;
    ASSERT_TRUE(::GetMenuItemRect(m_hwnd, ::GetMenu(m_hwnd), 0, &first));
    ASSERT_TRUE(::GetMenuItemRect(m_hwnd, ::GetMenu(m_hwnd), 3, &last));
    EXPECT_EQ(first.top, last.top);
}

TEST_F(AtDisplayScale, CheckShowsTheVerdictAndLightsTheLogo) {
    Check("4000 0000 0000 0002");
    EXPECT_EQ("Valid VISA Card", WindowText(Item(IDC_RESULT)));
    ExpectLogosDrawnAt(g_dpi, IDC_LOGO_VISA);

    // A change of the number greys it again, in the same size.
    ::PostMessageA(Item(IDC_NUMBER), WM_CHAR, '5', 1);
    PumpPending(m_hwnd);
    ExpectLogosDrawnAt(g_dpi, 0);
}

TEST_F(AtDisplayScale, AMoveToAnotherScaleSwitchesEveryImage) {
    const UINT other = OtherScale();
    Check("4000 0000 0000 0002");
    std::vector<HBITMAP> before;
    for (const Logo& logo : kLogos)
        before.push_back(ShownBitmap(Item(logo.id)));

    // Wine lays nothing out again for another scale: a rectangle that holds the whole
    // layout keeps every control in sight. The captions, in the larger font of a larger
    // scale, would overhang the icons in buttons of the old size: short ones do not.
    if (other > g_dpi)
        for (const Button& button : kButtons)
            ::SetWindowTextA(Item(button.id), "x");
    RECT suggested;
    ::GetWindowRect(m_hwnd, &suggested);
    ::OffsetRect(&suggested, 10, 10);
    suggested.right += 20;
    suggested.bottom += 20;
    ::SendMessageA(m_hwnd, WM_DPICHANGED, MAKEWPARAM(other, other),
                   reinterpret_cast<LPARAM>(&suggested));
    PumpPending(m_hwnd);

    RECT window;
    ::GetWindowRect(m_hwnd, &window);
    EXPECT_TRUE(::EqualRect(&suggested, &window));
    EXPECT_EQ(other, GetWindowDpi(Item(IDC_LOGO_VISA)));
    EXPECT_EQ(::MulDiv(16, static_cast<int>(other), 96), SmallIconWidth(m_hwnd));
    ExpectIconsDrawnAt(other);
    ExpectLogosDrawnAt(other, IDC_LOGO_VISA);
    // The bitmaps of the old size are released once no control shows them.
    for (HBITMAP old : before)
        EXPECT_EQ(0u, ::GetObjectType(old));

    ::PostMessageA(Item(IDC_NUMBER), WM_CHAR, '5', 1);
    PumpPending(m_hwnd);
    ExpectLogosDrawnAt(other, 0);
}

// 175 % is served by the images of 200 % shrunk, never by those of 150 % stretched; an
// image shrunk for it replaces the one it was made from. The layout of 200 % holds them.
TEST_F(AtDisplayScale, BetweenTwoScalesTheLargerImagesAreShrunkAndNoneIsKeptTwice) {
    if (g_dpi != 192)
        GTEST_SKIP() << "only the layout at 200 % holds the images of 175 % under Wine";
    ASSERT_TRUE(GdiCountWorks());
    Check("4000 0000 0000 0002");
    MoveToScale(m_hwnd, kBetweenScales);
    EXPECT_EQ(::MulDiv(16, static_cast<int>(kBetweenScales), 96), SmallIconWidth(m_hwnd));
    ExpectIconsDrawnAt(kBetweenScales);
    ExpectLogosDrawnAt(kBetweenScales, IDC_LOGO_VISA);

    // Every move loads each image again, and frees the one it replaces.
    MoveToScale(m_hwnd, g_dpi);
    const long before = LiveGdiObjects();
    for (int i = 0; i < 5; ++i) {
        MoveToScale(m_hwnd, kBetweenScales);
        MoveToScale(m_hwnd, g_dpi);
    }
    const long after = LiveGdiObjects();
    std::printf("live GDI objects: %ld before ten moves between %u and %u DPI, %ld after\n",
                before, g_dpi, kBetweenScales, after);
    EXPECT_EQ(before, after);
}

// The size of the icon that the About box's picture shows.
int AboutIconSize(HWND about) {
    return IconWidth(reinterpret_cast<HICON>(
        ::SendMessageA(::GetWindow(about, GW_CHILD), STM_GETICON, 0, 0)));
}

bool SameFont(const LOGFONTA& a, const LOGFONTA& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfCharSet == b.lfCharSet && a.lfQuality == b.lfQuality &&
           a.lfPitchAndFamily == b.lfPitchAndFamily && std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

// The other scales a window moves to, and back to the one it opened at: across the raster
// face's limit both ways.
std::vector<UINT> MovesAndBack() {
    return {OtherScale(), 96, 192, g_dpi};
}

TEST(AboutBoxAtDisplayScale, ItsIconAndItsFontsFollowTheScaleAndComeBackUnchanged) {
    ASSERT_TRUE(AfxOleInit());
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    const HWND hwnd = about.m_hWnd;
    const HWND link = ::GetDlgItem(hwnd, IDC_HOMELINK);
    // The link makes its font at its first paint.
    ::ShowWindow(hwnd, SW_SHOW);
    ::UpdateWindow(hwnd);
    PumpPending(hwnd);
    EXPECT_EQ(IconSize(g_dpi), AboutIconSize(hwnd));
    ExpectTextsInTheFontOf(hwnd, g_dpi);
    const LOGFONTA opened = FontOf(link);
    EXPECT_EQ(1, opened.lfUnderline);

    for (const UINT dpi : MovesAndBack()) {
        MoveToScale(hwnd, dpi);
        EXPECT_EQ(IconSize(dpi), AboutIconSize(hwnd)) << dpi;
        ExpectTextsInTheFontOf(hwnd, dpi);
        EXPECT_EQ(1, FontOf(link).lfUnderline) << dpi;
    }
    // Exactly the font of a box opened at this scale: nothing has drifted on the way.
    EXPECT_TRUE(SameFont(opened, FontOf(link)))
        << FontOf(link).lfHeight << " " << FontOf(link).lfFaceName << ", opened with "
        << opened.lfHeight << " " << opened.lfFaceName;
    ::DestroyWindow(hwnd);
}

TEST_F(AtDisplayScale, EveryTextTakesTheFontOfEachScaleItMovesTo) {
    ExpectTextsInTheFontOf(m_hwnd, g_dpi);
    for (const UINT dpi : MovesAndBack()) {
        MoveToScale(m_hwnd, dpi);
        ExpectTextsInTheFontOf(m_hwnd, dpi);
    }
}

TEST_F(AtDisplayScale, ABoxThatOpensAtAnotherScaleThanItsOwnersTakesTheFontOfItsOwn) {
    // The owner on a monitor whose scale wants the other face; the box, under Wine, at the
    // display's.
    MoveToScale(m_hwnd, g_dpi > 144 ? 96 : 192);
    CAboutDlg about;
    ASSERT_TRUE(about.Create(&m_dialog));
    ASSERT_EQ(g_dpi, GetWindowDpi(about.m_hWnd));
    ExpectTextsInTheFontOf(about.m_hWnd, g_dpi);
    ::DestroyWindow(about.m_hWnd);
}

// A window opened while the thread is not DPI aware has 96 DPI, whatever the display's:
// as a window that opens on a monitor of another scale than the system's.
TEST(MainDialogAtDisplayScale, TheCaptionsIconIsLoadedForTheWindowsOwnScale) {
    if (g_dpi == 96)
        GTEST_SKIP() << "at 96 DPI the window's scale is the system's";
    using SetContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const auto setContext = reinterpret_cast<SetContext>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleA("user32.dll"), "SetThreadDpiAwarenessContext")));
    ASSERT_NE(nullptr, setContext);
    ASSERT_TRUE(AfxOleInit());
    AfxEnableControlContainer();
    CVerinumDlg dialog;
    const DPI_AWARENESS_CONTEXT aware = setContext(DPI_AWARENESS_CONTEXT_UNAWARE);
    const BOOL created = dialog.Create();
    setContext(aware);
    ASSERT_TRUE(created);
    PumpPending(dialog.m_hWnd);
    ASSERT_EQ(96u, GetWindowDpi(dialog.m_hWnd));
    EXPECT_EQ(16, SmallIconWidth(dialog.m_hWnd));
}

// The names of the properties a window holds.
std::vector<std::string> g_propertiesLeft;

// Wine's own properties, which it removes itself, are left out.
BOOL CALLBACK NoteProperty(HWND, LPSTR name, HANDLE, ULONG_PTR) {
    if (HIWORD(reinterpret_cast<UINT_PTR>(name)) && std::strncmp(name, "__wine", 6) != 0)
        g_propertiesLeft.push_back(name);
    return TRUE;
}

WNDPROC g_dialogProcedure = nullptr;

// Notes what the window holds once the dialog's own procedure has seen its last message.
LRESULT CALLBACK NotePropertiesAtTheEnd(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = ::CallWindowProcA(g_dialogProcedure, hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        ::EnumPropsExA(hwnd, &NoteProperty, 0);
    return result;
}

TEST(DialogAtDisplayScale, TheScaleRecordedOnTheWindowGoesWithIt) {
    ASSERT_TRUE(AfxOleInit());
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    const HWND hwnd = about.m_hWnd;
    MoveToScale(hwnd, OtherScale());
    ASSERT_EQ(OtherScale(), GetWindowDpi(hwnd));
    const WNDPROC noting = &NotePropertiesAtTheEnd;
    g_propertiesLeft.clear();
    g_dialogProcedure = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(noting)));
    ::DestroyWindow(hwnd);
    EXPECT_EQ(std::vector<std::string>{}, g_propertiesLeft);
}

// At a scale between the four, a button's focus rectangle stands in by the scaled inset.
class FocusShownButton : public CIconButton {
public:
    FocusShownButton() { m_bFlatFocusRect = TRUE; }
};

TEST(IconButtonAtDisplayScale, TheFocusRectanglesInsetFollowsTheScale) {
    CDialog host(IDD_BUTTON_HOST);
    ASSERT_TRUE(host.Create());
    FocusShownButton button;
    ASSERT_TRUE(button.SubclassDlgItem(IDC_HOST_FLAT, &host));
    button.LoadIcons(IDI_CHECK);
    ::ShowWindow(host.m_hWnd, SW_SHOW);
    ::SetForegroundWindow(host.m_hWnd);
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == host.m_hWnd; }, 5000, host.m_hWnd));
    // The dialog gave the button the focus: the picture without it comes first.
    ::SetFocus(::GetDlgItem(host.m_hWnd, IDC_HOST_EDIT));
    PumpPending(host.m_hWnd);
    const HWND hwnd = button.m_hWnd;
    const WindowPicture unfocused(hwnd);
    ::SetFocus(hwnd);
    ASSERT_EQ(hwnd, ::GetFocus());
    PumpPending(host.m_hWnd);
    const WindowPicture focused(hwnd);

    // Along the top, right of the icon, where neither icon nor caption reaches.
    const int inset = ::MulDiv(3, static_cast<int>(g_dpi), 96);
    const int left = ::MulDiv(40, static_cast<int>(g_dpi), 96);
    for (int y = 0; y <= inset; ++y) {
        int dotted = 0;
        for (int x = left; x < focused.Width() - inset; ++x)
            dotted += focused.Pixel(x, y) != unfocused.Pixel(x, y);
        if (y == inset)
            EXPECT_GT(dotted, 0) << "row " << y;
        else
            EXPECT_EQ(0, dotted) << "row " << y;
    }
}

// Runs this program again, with its arguments, under the display DPI asked for, and gives
// its exit status. Wine reads the DPI from the registry when a process starts; the value
// this run found is put back afterwards, for the tests that run after it in this prefix.
int RunAtDpi(UINT dpi) {
    HKEY key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &key, nullptr) != ERROR_SUCCESS) {
        std::fprintf(stderr, "dpi_tests: cannot open HKCU\\%s\n", kDesktopKey);
        return 2;
    }
    DWORD previous = 0;
    DWORD size = sizeof(previous);
    const bool hadValue = ::RegQueryValueExA(key, kLogPixels, nullptr, nullptr,
                                             reinterpret_cast<BYTE*>(&previous),
                                             &size) == ERROR_SUCCESS;
    const DWORD value = dpi;
    ::RegSetValueExA(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                     sizeof(value));

    ::SetEnvironmentVariableA(kChildVariable, "1");
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::string commandLine = ::GetCommandLineA();
    DWORD status = 2;
    if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         nullptr, &startup, &process)) {
        if (::WaitForSingleObject(process.hProcess, ScaledTimeout(60000)) == WAIT_OBJECT_0) {
            ::GetExitCodeProcess(process.hProcess, &status);
        } else {
            std::fprintf(stderr, "dpi_tests: the run at %u DPI did not end\n", dpi);
            ::TerminateProcess(process.hProcess, 2);
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    } else {
        std::fprintf(stderr, "dpi_tests: cannot start the run at %u DPI\n", dpi);
    }

    if (hadValue)
        ::RegSetValueExA(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous),
                         sizeof(previous));
    else
        ::RegDeleteValueA(key, kLogPixels);
    ::RegCloseKey(key);
    return static_cast<int>(status);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--dpi=", 6) == 0)
            g_dpi = static_cast<UINT>(std::atoi(argv[i] + 6));
    if (g_dpi == 0) {
        std::fprintf(stderr, "usage: dpi_tests --dpi=N [Google Test options]\n");
        return 2;
    }
    if (!std::getenv(kChildVariable))
        return RunAtDpi(g_dpi);
    return RUN_ALL_TESTS();
}
