// The icon button on a real dialog: its pictures read back pixel by pixel, and its hover,
// capture, click and keyboard behaviour driven by real input.
#include "controls/CIconButton.h"
#include "platform/CDialog.h"
#include "res/resource.h"
#include "tests/ui/TestHosts.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Opens the protected options, as a dialog that wanted other looks would set them.
class TestIconButton : public CIconButton {
public:
    using CIconButton::DrawItem;
    using CIconButton::m_bCaptionVisible;
    using CIconButton::m_bFlatFocusRect;
    using CIconButton::m_bFlatLook;
    using CIconButton::m_bHover;
    using CIconButton::m_bTransparent;
    using CIconButton::m_hButtonCursor;
    using CIconButton::m_hHotIcon;
    using CIconButton::m_hIdleIcon;
    using CIconButton::m_nIconHeight;
    using CIconButton::m_nIconPlacement;
    using CIconButton::m_nIconWidth;
    using CIconButton::m_wndToolTip;

    // Counts WM_MOUSEMOVE messages. MoveAndWait compares it before and after sending a move to
    // learn that the button has seen it, including the moves that reach the button only because it
    // holds the capture.
    int mouseMoves = 0;
    std::vector<WPARAM> keysDown;

protected:
    // Notes the message first and then hands it on with its arguments and result untouched, so the
    // tests observe the real button and change nothing about it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSEMOVE)
            ++mouseMoves;
        if (message == WM_KEYDOWN)
            keysDown.push_back(wParam);
        return CIconButton::WindowProc(message, wParam, lParam);
    }
};

// The test dialog: records every command it gets, and can paint its background in two
// colours split at a column so that a transparent button's backdrop can be told apart.
class ButtonHost : public CDialog {
public:
    ButtonHost() : CDialog(IDD_BUTTON_HOST) {}

    std::vector<std::pair<UINT, UINT>> commands; // id, notification code
    // While this is false the host keeps its default background, so the tests that never set it
    // see an ordinary dialog.
    bool stripes = false;
    COLORREF left = RGB(200, 30, 30);
    COLORREF right = RGB(30, 160, 30);
    // First column of the right colour, in the host's client coordinates. With a split of 60,
    // columns 0 to 59 take the left colour and column 60 onwards the right one.
    int split = 0;

    // Counts only BN_CLICKED; other notifications with the same id, such as a double-click or
    // focus notice, are in the list but leave this number alone. Each comparison adds 0 or 1.
    int Clicks(UINT id) const {
        int count = 0;
        for (const auto& [commandId, code] : commands)
            count += commandId == id && code == BN_CLICKED;
        return count;
    }

protected:
    // Records the command before the dialog handles it, so that one the dialog acts on itself,
    // such as Cancel, is on the list as well.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }

    // Reached through the message map below, not as a virtual override. Without stripes the
    // default handling answers; with them the two rectangles share the split as edge, and since
    // FillRect leaves out the right edge they neither overlap nor leave a gap.
    BOOL OnEraseBkgnd(HDC dc) {
        if (!stripes)
            return static_cast<BOOL>(Default());
        RECT client;
        GetClientRect(&client);
        RECT a = client;
        a.right = split;
        RECT b = client;
        b.left = split;
        HBRUSH leftBrush = ::CreateSolidBrush(left);
        HBRUSH rightBrush = ::CreateSolidBrush(right);
        ::FillRect(dc, &a, leftBrush);
        ::FillRect(dc, &b, rightBrush);
        ::DeleteObject(leftBrush);
        ::DeleteObject(rightBrush);
        // TRUE tells Windows that the background is done, so nothing is erased over the stripes.
        return TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ButtonHost, CDialog)
VERINUM_ON_MESSAGE(WM_ERASEBKGND, result = self.OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
                   return true;)
END_MESSAGE_MAP()

// A whole picture, kept after its DC is gone.
struct Picture {
    int width = 0;
    int height = 0;
    // Row by row from the top, width times height entries; both functions that fill a Picture must
    // push in this order for At to find the right pixel.
    std::vector<COLORREF> pixels;

    // In a picture 80 wide, the point (3, 2) is entry 2 * 80 + 3 = 163. There is no range check:
    // callers must stay within width and height, after adding any shift of their own.
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Reads from a DC that already holds the drawing; Canvas uses it for the expected picture, while
// Capture below does the same for a real button.
Picture Read(HDC dc, int width, int height) {
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(::GetPixel(dc, x, y));
    return picture;
}

// Copies every pixel out of the WindowPicture, so that pictures of several states can be held and
// compared after the button has changed again.
Picture Capture(HWND button, WindowPicture::Source source) {
    WindowPicture shot(button, source);
    Picture picture{shot.Width(), shot.Height(), {}};
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            picture.pixels.push_back(shot.Pixel(x, y));
    return picture;
}

// What the screen shows of the button.
Picture Shown(HWND button) {
    // Right for states the button has repainted for by itself, for example after a message or a
    // focus change.
    return Capture(button, WindowPicture::Screen);
}

// The button drawn afresh in the state the test gave it.
Picture Drawn(HWND button) {
    // Needed after a test writes m_bHover directly: a plain assignment makes no window repaint, so
    // the screen would still show the earlier state.
    return Capture(button, WindowPicture::FreshDrawing);
}

// Left and top of a client rectangle are always 0, so right and bottom serve as width and height
// throughout the tests.
RECT ClientRect(HWND hwnd) {
    RECT rect;
    ::GetClientRect(hwnd, &rect);
    return rect;
}

// What a button should show, drawn by the test on a button-sized bitmap in the button's font.
class Canvas {
public:
    explicit Canvas(HWND button) : m_size(ClientRect(button)) {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        // Made compatible with the screen, not with the new memory DC: that DC starts with a
        // one-pixel monochrome bitmap, and a bitmap compatible with it would have no colours.
        m_bitmap = ::CreateCompatibleBitmap(screen, m_size.right, m_size.bottom);
        ::ReleaseDC(nullptr, screen);
        m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
        // The font is only borrowed from the button, so the destructor selects it out again but
        // does not delete it.
        m_oldFont =
            ::SelectObject(m_dc, reinterpret_cast<HFONT>(::SendMessageA(button, WM_GETFONT, 0, 0)));
        // A new bitmap's contents are undefined, so the whole of it is filled first. The brush is
        // the system's own and must not be deleted.
        HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
        ::FillRect(m_dc, &m_size, face);
    }
    // The old objects go back in first, because a bitmap cannot be deleted while it is selected
    // into a DC.
    ~Canvas() {
        ::SelectObject(m_dc, m_oldFont);
        ::SelectObject(m_dc, m_oldBitmap);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // A copy would own the same DC and bitmap, and both destructors would delete them.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // DT_CALCRECT draws nothing and only stretches the rectangle to fit the text. An ampersand
    // counts as a prefix here, so "&Check" is measured as "Check", matching the DST_PREFIXTEXT
    // drawing in Text.
    SIZE TextSize(const std::string& text) const {
        RECT rect{0, 0, 0, 0};
        ::DrawTextA(m_dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_SINGLELINE);
        return SIZE{rect.right, rect.bottom};
    }
    // The zero width and height let DrawState use the icon's own size. The state is added to the
    // image type, so DSS_DISABLED gives the embossed form and 0 the normal one.
    void Icon(HICON icon, POINT at, UINT state = 0) {
        ::DrawStateA(m_dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, at.x, at.y, 0, 0,
                     DST_ICON | state);
    }
    // The text centred in `area` as the button centres it: offsets halved toward zero.
    void Text(const std::string& text, RECT area, UINT state = 0) {
        const SIZE size = TextSize(text);
        // Integer division drops the fraction toward zero, which matters when the text is wider
        // than the area: 50 pixels of room for 61 of text gives -11 / 2 = -5, where rounding down
        // would give -6.
        const int x = area.left + (area.right - area.left - size.cx) / 2;
        const int y = area.top + (area.bottom - area.top - size.cy) / 2;
        ::SetTextColor(m_dc, ::GetSysColor(COLOR_BTNTEXT));
        ::SetBkMode(m_dc, TRANSPARENT);
        ::DrawStateA(m_dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text.c_str()), 0, x, y,
                     size.cx, size.cy, DST_PREFIXTEXT | state);
    }
    // The leading :: reaches the free function; without it the name would find this member, which
    // takes no arguments.
    Picture Read() const { return ::Read(m_dc, m_size.right, m_size.bottom); }

private:
    RECT m_size;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_oldBitmap;
    HGDIOBJ m_oldFont;
};

// Pixels of `actual` at (x + dx, y + dy) that differ from `expected` at (x, y), over the
// part of `expected` inside `region`.
int Differences(const Picture& actual, const Picture& expected, RECT region, int dx = 0,
                int dy = 0) {
    // The region is given in the coordinates of the expected picture. With dx and dy of 1,
    // expected (5, 5) is compared with actual (6, 6), so a caller that shifts must pass a region
    // whose shifted points still lie in the actual picture.
    int count = 0;
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x)
            count += actual.At(x + dx, y + dy) != expected.At(x, y);
    return count;
}

// Takes the rectangle by value, so the caller's stays as it was. A 100 by 40 rectangle inset by 2
// runs from (2, 2) to (98, 38), the far edges excluded.
RECT Inset(RECT rect, int by) {
    ::InflateRect(&rect, -by, -by);
    return rect;
}

// Tells whether anything is drawn in a region without saying what: 0 means bare face colour, and a
// lower bound shows that a picture is not blank.
int NotFace(const Picture& picture, RECT region) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    int count = 0;
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x)
            count += picture.At(x, y) != face;
    return count;
}

// Loaded without LR_SHARED, so each call makes an icon that the caller must destroy. The zero
// sizes without LR_DEFAULTSIZE keep the size stored in the resource.
HICON LoadTestIcon(UINT id) {
    return static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                           IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

SIZE IconBitmapSize(HICON icon) {
    // GetIconInfo hands out fresh copies of both bitmaps, which is why both are deleted once the
    // size is read. The size comes from the colour bitmap, so the icon has to have one.
    ICONINFO info{};
    ::GetIconInfo(icon, &info);
    BITMAP bitmap{};
    ::GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

// With a null window the point is already in screen coordinates and goes out unchanged; otherwise
// it is converted from that window's client area first.
void MouseTo(HWND window, POINT clientPoint) {
    if (window)
        ::ClientToScreen(window, &clientPoint);
    SendMouseMove(clientPoint);
}

class IconButton : public ::testing::Test {
protected:
    // Leaves the host placed but without any button attached. A test sets its button's options,
    // calls Attach, then Show, and only then sends input.
    void SetUp() override {
        ASSERT_TRUE(m_host.Create());
        m_hwnd = m_host.m_hWnd;
        ::SetWindowPos(m_hwnd, HWND_TOP, 100, 100, 0, 0, SWP_NOSIZE);
        // Away from every window, so that no test starts with a button under the pointer.
        ParkPointer(POINT{1200, 1000});
    }

    // Moved again while it is not there: under load a move can be overtaken by the X
    // server's report of an earlier place, which puts the pointer back there.
    void ParkPointer(POINT screen) {
        // The condition does work as well as asking: every time it is tried and the pointer is
        // elsewhere, it sends the move again. If the pointer is already in place, nothing is sent.
        ASSERT_TRUE(PumpUntil([&] {
            POINT at;
            ::GetCursorPos(&at);
            if (at.x == screen.x && at.y == screen.y)
                return true;
            MouseTo(nullptr, screen);
            return false;
        })) << "the pointer did not reach " << screen.x << "," << screen.y;
    }

    // Moves the pointer to a point of the host where the button will not see the move.
    void MoveAway(POINT hostPoint) {
        ::ClientToScreen(m_hwnd, &hostPoint);
        ParkPointer(hostPoint);
        // Handles what the move left in the queue, so that a late mouse message is not taken for
        // the one a following MoveAndWait waits for.
        PumpPending(m_hwnd);
    }

    // An icon id of 0 attaches the button without loading any icon. A failed ASSERT here leaves
    // only this helper; the calling test goes on to its next line.
    void Attach(TestIconButton& button, int id, UINT icon = IDI_CHECK) {
        ASSERT_TRUE(button.SubclassDlgItem(id, &m_host));
        if (icon)
            button.LoadIcons(icon);
    }

    void Show() {
        ::ShowWindow(m_hwnd, SW_SHOW);
        ::SetForegroundWindow(m_hwnd);
        ::UpdateWindow(m_hwnd);
        // Waits for the activation before any input is sent, since a flat button does not turn hot
        // while this thread has no active window.
        ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == m_hwnd; }, 5000, m_hwnd));
        // The dialog gave the first button the focus; tests that want it there say so.
        ::SetFocus(Item(IDC_HOST_EDIT));
    }

    HWND Item(int id) const { return ::GetDlgItem(m_hwnd, id); }

    // A point of the host's client area outside every control.
    POINT Empty() const { return POINT{300, 140}; }

    // The answer is in the host's client coordinates, as MoveAndWait and MoveAway expect, although
    // the window rectangle it starts from is in screen coordinates.
    POINT CentreOf(HWND control) const {
        RECT rect;
        ::GetWindowRect(control, &rect);
        POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ::ScreenToClient(m_hwnd, &centre);
        return centre;
    }

    bool Pump(const std::function<bool()>& condition) { return PumpUntil(condition, 5000, m_hwnd); }

    // Moves the pointer and waits until the button has seen the move.
    void MoveAndWait(TestIconButton& button, POINT hostPoint) {
        // Read before the move is sent; read afterwards, it could already include the move, and
        // the wait would then look for one more that never comes.
        const int before = button.mouseMoves;
        MouseTo(m_hwnd, hostPoint);
        ASSERT_TRUE(Pump([&] { return button.mouseMoves > before; }));
    }

    // Runs after the test body's own button object is gone. It lets go of the left button and the
    // capture because a test may end with either held, as the one that presses elsewhere and drags
    // onto the button does, and then pumps while the host still exists.
    void TearDown() override {
        SendMouseButtons({MOUSEEVENTF_LEFTUP});
        ::ReleaseCapture();
        PumpPending(m_hwnd);
    }

    ButtonHost m_host;
    HWND m_hwnd = nullptr;
};

// --- Attaching and icons --------------------------------------------------------------------

TEST_F(IconButton, AttachingMakesTheButtonOwnerDrawnAndRemembersTheDefaultButton) {
    TestIconButton flat, defaultButton;
    Attach(flat, IDC_HOST_FLAT);
    Attach(defaultButton, IDC_HOST_DEFAULT);

    const DWORD flatStyle = static_cast<DWORD>(::GetWindowLongPtrA(Item(IDC_HOST_FLAT), GWL_STYLE));
    // The button type is a number in the low bits, not a flag, so it is masked out and compared as
    // a whole instead of being tested bit by bit.
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), flatStyle & BS_TYPEMASK);
    EXPECT_TRUE(flatStyle & BS_FLAT) << "the other style bits stay";
    // Attaching has overwritten the type in the style with BS_OWNERDRAW, so the two buttons can no
    // longer be told apart by it; the answer has to come from what was noted before that.
    EXPECT_EQ(FALSE, flat.IsDefaultButton());
    EXPECT_EQ(TRUE, defaultButton.IsDefaultButton());
}

// The push type is the low bits; the alignment and look bits beside it change nothing.
TEST_F(IconButton, ADefaultPushButtonIsTheDefaultButtonWhateverItsOtherStyleBits) {
    constexpr int kAddedId = 950;
    // The third pair of bits shows why masking matters: BS_DEFPUSHBUTTON with BS_CENTER is 0x301,
    // which differs from plain BS_DEFPUSHBUTTON (1) as a whole but gives 1 under BS_TYPEMASK.
    const struct {
        DWORD style;
        BOOL isDefault;
    } cases[] = {
        {BS_PUSHBUTTON | BS_CENTER, FALSE},
        {BS_DEFPUSHBUTTON | BS_CENTER, TRUE},
        {BS_DEFPUSHBUTTON | BS_FLAT, TRUE},
        {BS_DEFPUSHBUTTON | BS_CENTER | BS_FLAT, TRUE},
    };
    for (const auto& c : cases) {
        // Made before its window, so that it takes the window with it when it goes.
        TestIconButton button;
        ASSERT_TRUE(::CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | c.style, 150, 60, 60, 24,
                                      m_hwnd, reinterpret_cast<HMENU>(kAddedId), nullptr, nullptr));
        Attach(button, kAddedId);
        EXPECT_EQ(c.isDefault, button.IsDefaultButton()) << "style 0x" << std::hex << c.style;
    }
}

TEST_F(IconButton, OneIconIdGivesOneIconMeasuredByItsHotSpot) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT, IDI_CHECK);
    EXPECT_NE(nullptr, button.m_hHotIcon);
    EXPECT_EQ(button.m_hHotIcon, button.m_hIdleIcon);

    // A separately loaded copy gives the expected size, so the check does not lean on the button's
    // own measuring.
    HICON reference = LoadTestIcon(IDI_CHECK);
    const SIZE size = IconBitmapSize(reference);
    ::DestroyIcon(reference);
    EXPECT_EQ(size.cx, button.m_nIconWidth);
    EXPECT_EQ(size.cy, button.m_nIconHeight);
}

TEST_F(IconButton, AnIconThatCannotBeLoadedLeavesNoIconAndNoSize) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT, IDI_CHECK);
    // A good icon was loaded just before, so the null handle and the zeros below show that a
    // failed load clears the old values and does not merely leave the initial ones.
    button.LoadIcons(4242);
    EXPECT_EQ(nullptr, button.m_hHotIcon);
    EXPECT_EQ(0, button.m_nIconWidth);
    EXPECT_EQ(0, button.m_nIconHeight);
}

TEST_F(IconButton, WithoutAControlLoadIconsOnlyStoresTheIcons) {
    TestIconButton button;
    // The host has no control with this id, so attaching fails and the object stays without a
    // window; loading icons must still work in that state.
    EXPECT_FALSE(button.SubclassDlgItem(IDC_ABOUT, &m_host));
    button.LoadIcons(IDI_ABOUT);
    EXPECT_EQ(nullptr, button.GetSafeHwnd());
    EXPECT_NE(nullptr, button.m_hHotIcon);
    EXPECT_EQ(button.m_hHotIcon, button.m_hIdleIcon);
}

// --- Drawing: frames ------------------------------------------------------------------------

struct Ring {
    COLORREF top, left, bottom, right;
    COLORREF topLeft, topRight, bottomLeft, bottomRight;
};

// The four sides (at their middles) and four corners of the ring `inset` pixels in.
void ExpectRing(const Picture& picture, int inset, const Ring& ring, const char* what) {
    // Coordinates of the last pixels inside, not of the edge beyond them: for a width of 80 and an
    // inset of 1, the left column is 1 and the right one 78.
    const int l = inset, t = inset, r = picture.width - 1 - inset, b = picture.height - 1 - inset;
    const int mx = picture.width / 2, my = picture.height / 2;
    EXPECT_EQ(ring.top, picture.At(mx, t)) << what << ": top";
    EXPECT_EQ(ring.left, picture.At(l, my)) << what << ": left";
    EXPECT_EQ(ring.bottom, picture.At(mx, b)) << what << ": bottom";
    EXPECT_EQ(ring.right, picture.At(r, my)) << what << ": right";
    EXPECT_EQ(ring.topLeft, picture.At(l, t)) << what << ": top-left";
    EXPECT_EQ(ring.topRight, picture.At(r, t)) << what << ": top-right";
    EXPECT_EQ(ring.bottomLeft, picture.At(l, b)) << what << ": bottom-left";
    EXPECT_EQ(ring.bottomRight, picture.At(r, b)) << what << ": bottom-right";
}

Ring Uniform(COLORREF colour) {
    return Ring{colour, colour, colour, colour, colour, colour, colour, colour};
}

// One colour on the top row and left column, another on the bottom row and right column,
// which also takes the bottom-left and top-right corners.
Ring Frame(COLORREF topLeft, COLORREF bottomRight) {
    // The values follow the order of Ring's members: top, left, bottom, right, then the corners
    // top-left, top-right, bottom-left, bottom-right.
    return Ring{topLeft, topLeft,     bottomRight, bottomRight,
                topLeft, bottomRight, bottomRight, bottomRight};
}

// These colours are read once while the program starts, so the expectations keep to the scheme in
// force then. The button must be drawn under that same scheme for the comparisons to hold.
const COLORREF kFace = ::GetSysColor(COLOR_BTNFACE);
const COLORREF kHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
const COLORREF kShadow = ::GetSysColor(COLOR_BTNSHADOW);
const COLORREF kLight = ::GetSysColor(COLOR_3DLIGHT);
const COLORREF kDarkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
const COLORREF kBlack = RGB(0, 0, 0);

TEST_F(IconButton, FlatButtonShowsNoEdgeIdleARaisedFrameHotAndASunkenFramePressed) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);

    const Picture idle = Shown(hwnd);
    ExpectRing(idle, 0, Uniform(kFace), "idle");

    button.m_bHover = TRUE;
    // Drawn and not Shown, because the hover flag was set behind the button's back and nothing has
    // repainted the window.
    const Picture hot = Drawn(hwnd);
    ExpectRing(hot, 0, Frame(kHighlight, kShadow), "hot");
    ExpectRing(hot, 1, Uniform(kFace), "inside the hot frame");

    // Cleared first, so that the pressed picture does not depend on the button being hot.
    // BM_SETSTATE makes the button repaint itself, and the screen can be read again.
    button.m_bHover = FALSE;
    ::SendMessageA(hwnd, BM_SETSTATE, TRUE, 0);
    const Picture pressed = Shown(hwnd);
    ExpectRing(pressed, 0, Frame(kShadow, kHighlight), "pressed");

    // Icon and caption move one pixel right and down; the background stays the face colour.
    const RECT inner = Inset(ClientRect(hwnd), 2);
    // Guards the next comparison: two blank pictures would match at any shift.
    EXPECT_GT(NotFace(idle, inner), 50) << "icon and caption are drawn";
    // The extra pixel of inset leaves room for the shift. In a button 100 wide the columns 3 to 96
    // of the idle picture are compared with 4 to 97 of the pressed one, clear of the frame at 99.
    EXPECT_EQ(0, Differences(pressed, idle, Inset(inner, 1), 1, 1));
    // Without the shift the pictures must differ, which proves that the contents really moved.
    EXPECT_GT(Differences(pressed, idle, Inset(inner, 1)), 0);
}

// The flat look's focus rectangle: three pixels in, as no outer frame moves it, and nothing
// changed inside it.
void ExpectFlatFocusRectangle(const Picture& focused, const Picture& unfocused, HWND hwnd) {
    const RECT rect = ClientRect(hwnd);
    // Only the top side is looked at, from column 40 on. Some pixels of row 3 must change, but how
    // many is left open because the line is dotted.
    EXPECT_GT(Differences(focused, unfocused, RECT{40, 3, rect.right - 3, 4}), 0);
    // The row just below must not change. It stops one column earlier than the row above: in a
    // button 100 wide the rectangle's right side is column 96, and this strip ends at 95.
    EXPECT_EQ(0, Differences(focused, unfocused, RECT{40, 4, rect.right - 4, 5}));
}

TEST_F(IconButton, FlatButtonWithTheFocusShowsNoMark) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    const Picture unfocused = Shown(hwnd);
    ::SetFocus(hwnd);
    ASSERT_EQ(hwnd, ::GetFocus());
    const Picture focused = Shown(hwnd);
    // The focus was set by code and not by a key, so the whole client area must be identical, not
    // just the row where a rectangle would lie.
    EXPECT_EQ(0, Differences(focused, unfocused, ClientRect(hwnd)));
}

TEST_F(IconButton, FlatFocusRectangleWhenAskedFor) {
    TestIconButton button;
    // The counterpart of the test before: the same focus set by code does show the rectangle once
    // this option is on.
    button.m_bFlatFocusRect = TRUE;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    const Picture unfocused = Shown(hwnd);
    ::SetFocus(hwnd);
    ExpectFlatFocusRectangle(Shown(hwnd), unfocused, hwnd);
}

// As Windows' own buttons: no mark while the dialog is used with the mouse, the focus
// rectangle once the keyboard has moved the focus, and the mark leaves with the focus.
TEST_F(IconButton, FlatButtonShowsTheFocusOnceTheKeyboardMovesIt) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    // Taken before any key is sent, as the reference for both the appearance of the mark and its
    // complete removal.
    const Picture unfocused = Shown(hwnd);
    ::SetFocus(Item(IDC_HOST_EDIT));
    SendKey(VK_TAB); // from the last tab stop round to the first, this button
    ASSERT_TRUE(Pump([&] { return ::GetFocus() == hwnd; }));
    ExpectFlatFocusRectangle(Shown(hwnd), unfocused, hwnd);

    ::SetFocus(Item(IDC_HOST_EDIT));
    // The keyboard has been used by now, so this shows that the mark belongs to the button with
    // the focus and does not stay behind.
    EXPECT_EQ(0, Differences(Shown(hwnd), unfocused, ClientRect(hwnd)));
}

struct ClassicCase {
    const char* name;
    int id;
    bool focused;
    // Expected results, not settings: the black frame comes with the focus or with being the
    // default button, the focus rectangle with the focus alone.
    bool framed;
    bool focusRectangle;
};

// Takes the host and helpers from IconButton and adds the parameter, so every case gets a fresh
// dialog.
class ClassicLook : public IconButton, public ::testing::WithParamInterface<ClassicCase> {};

TEST_P(ClassicLook, DrawsFrameEdgeAndFocusRectangle) {
    const ClassicCase& c = GetParam();
    TestIconButton button;
    button.m_bFlatLook = FALSE;
    Attach(button, c.id);
    Show();
    const HWND hwnd = Item(c.id);
    if (c.focused) {
        ::SetFocus(hwnd);
        ASSERT_EQ(hwnd, ::GetFocus());
    }
    const Picture picture = Shown(hwnd);

    // With the black frame the edge sits one pixel further in.
    const int edge = c.framed ? 1 : 0;
    if (c.framed)
        ExpectRing(picture, 0, Uniform(kBlack), "black frame");
    ExpectRing(picture, edge, Frame(kHighlight, kDarkShadow), "outer edge");
    ExpectRing(picture, edge + 1, Frame(kLight, kShadow), "inner edge");

    // The focus rectangle is dotted on the face colour, four pixels in from the edge, along
    // the top where neither icon nor caption reaches.
    const RECT rect = ClientRect(hwnd);
    const RECT focusRow{40, 4, rect.right - 4, 5};
    // Compares two truth values, so one line covers both the cases with a rectangle and those
    // without.
    EXPECT_EQ(c.focusRectangle, NotFace(picture, focusRow) > 0);
    EXPECT_EQ(0, NotFace(picture, RECT{40, 3, rect.right - 4, 4}));
    // Together with the row above, this pins the line to row 4 alone. For a width of 100 the
    // rectangle's right side is column 95, and the strip ends at 94 to leave it out.
    EXPECT_EQ(0, NotFace(picture, RECT{40, 5, rect.right - 5, 6}));
}

// The four combinations of focused and default. The names end up in the test names, which
// googletest limits to letters, digits and underscores and requires to be unique.
INSTANTIATE_TEST_SUITE_P(
    States, ClassicLook,
    ::testing::Values(ClassicCase{"plain", IDC_HOST_FLAT, false, false, false},
                      ClassicCase{"focused", IDC_HOST_FLAT, true, true, true},
                      ClassicCase{"default", IDC_HOST_DEFAULT, false, true, false},
                      ClassicCase{"defaultFocused", IDC_HOST_DEFAULT, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconButton, ClassicPressedIsOneShadowFrame) {
    TestIconButton button;
    button.m_bFlatLook = FALSE;
    Attach(button, IDC_HOST_FLAT);
    Show();
    ::SendMessageA(Item(IDC_HOST_FLAT), BM_SETSTATE, TRUE, 0);
    const Picture pressed = Shown(Item(IDC_HOST_FLAT));
    // The shadow colour runs round all four sides, so neither the two-tone edges nor a black frame
    // may remain while the button is down.
    ExpectRing(pressed, 0, Uniform(kShadow), "pressed frame");
    ExpectRing(pressed, 1, Uniform(kFace), "inside it");
}

// --- Drawing: icon and caption --------------------------------------------------------------

struct Placement {
    const char* name;
    int id;
    int placement;
    std::string caption; // set as the window text; empty leaves none
    bool captionVisible;
    bool icon;
    // Where the icon's top-left corner and the caption's area lie, for a w x h icon in a
    // W x H button.
    std::function<POINT(int W, int H, int w, int h)> iconAt;
    // May be null, as may the icon's function, when that part is not drawn. The test calls each
    // one only if the part is expected; calling an empty std::function would throw.
    std::function<RECT(int W, int H, int w, int h)> captionArea;
};

class IconPlacement : public IconButton, public ::testing::WithParamInterface<Placement> {};

TEST_P(IconPlacement, PlacesIconAndCentresCaption) {
    const Placement& p = GetParam();
    TestIconButton button;
    // The options and the window text are set before attaching and showing, so the first picture
    // on the screen is already the one to check.
    button.m_nIconPlacement = p.placement;
    button.m_bCaptionVisible = p.captionVisible ? TRUE : FALSE;
    const HWND hwnd = Item(p.id);
    ::SetWindowTextA(hwnd, p.caption.c_str());
    Attach(button, p.id, p.icon ? IDI_CHECK : 0);
    Show();

    const RECT rect = ClientRect(hwnd);
    const int w = button.m_nIconWidth, h = button.m_nIconHeight;
    Canvas expected(hwnd);
    HICON icon = LoadTestIcon(IDI_CHECK);
    // Icon first, caption second, in the same order as the button draws them, so that overlapping
    // pixels come out alike. OtherPlacement depends on this, since its caption area covers the
    // icon.
    if (p.icon)
        expected.Icon(icon, p.iconAt(rect.right, rect.bottom, w, h));
    if (p.captionVisible && !p.caption.empty())
        expected.Text(p.caption, p.captionArea(rect.right, rect.bottom, w, h));
    ::DestroyIcon(icon);

    // The whole client area is compared, so a stray frame or mark fails the test just as a
    // misplaced icon does.
    EXPECT_EQ(0, Differences(Shown(hwnd), expected.Read(), rect));
}

INSTANTIATE_TEST_SUITE_P(
    Options, IconPlacement,
    ::testing::Values(
        Placement{"LeftOfCaption", IDC_HOST_FLAT, CIconButton::ICONPOS_LEFT, "&Check", true, true,
                  [](int, int H, int, int h) {
                      // Three pixels from the left and centred vertically: a 16 by 16 icon in a
                      // button 24 high lies at (3, 4), and the caption's area starts at column 19.
                      return POINT{3, (H - h) / 2};
                  },
                  [](int W, int H, int w, int) {
                      return RECT{w + 3, 0, W, H};
                  }},
        Placement{"LeftWithoutCaption", IDC_HOST_FLAT, CIconButton::ICONPOS_LEFT, "", true, true,
                  [](int W, int H, int w, int h) {
                      return POINT{(W - w) / 2, (H - h) / 2};
                  },
                  nullptr},
        Placement{"CaptionHidden", IDC_HOST_FLAT, CIconButton::ICONPOS_LEFT, "&Check", false, true,
                  [](int W, int H, int w, int h) {
                      // A hidden caption counts as none: the icon is centred both ways although
                      // the window text is still set.
                      return POINT{(W - w) / 2, (H - h) / 2};
                  },
                  nullptr},
        Placement{"AboveCaption", IDC_HOST_TALL, CIconButton::ICONPOS_ABOVE, "Above", true, true,
                  [](int W, int, int w, int) {
                      // The icon touches the top edge, and the caption is centred in what remains
                      // below it, from row h to the bottom.
                      return POINT{(W - w) / 2, 0};
                  },
                  [](int W, int H, int, int h) {
                      return RECT{0, h, W, H};
                  }},
        Placement{"AboveWithoutCaption", IDC_HOST_TALL, CIconButton::ICONPOS_ABOVE, "", true, true,
                  [](int W, int H, int w, int h) {
                      return POINT{(W - w) / 2, (H - h) / 2};
                  },
                  nullptr},
        Placement{"OtherPlacement", IDC_HOST_TALL, 7, "Above", true, true,
                  [](int, int, int, int) {
                      // For a placement that is neither left nor above, the icon stays at the
                      // origin and the caption is centred over the whole button, as if there were
                      // no icon.
                      return POINT{0, 0};
                  },
                  [](int W, int H, int, int) {
                      return RECT{0, 0, W, H};
                  }},
        Placement{
            "NoIcon", IDC_HOST_FLAT, CIconButton::ICONPOS_LEFT, "&Check", true, false, nullptr,
            [](int W, int H, int, int) {
                return RECT{0, 0, W, H};
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconButton, CaptionWiderThanItsSpaceOverhangsBothSidesAlike) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    const RECT rect = ClientRect(hwnd);
    const int w = button.m_nIconWidth, h = button.m_nIconHeight;
    // The same caption area as in the LeftOfCaption case: to the right of an icon that starts at
    // column 3.
    const RECT area{w + 3, 0, rect.right, rect.bottom};

    // An odd shortfall tells halving toward zero from rounding down. One character of odd
    // width makes an even shortfall odd; which characters those are depends on the font.
    Canvas measure(hwnd);
    std::string caption = "A caption far wider than its room";
    // Example: 60 pixels of room for 200 of text leave -140, which halves the same either way. One
    // more character 7 wide makes it -147, where halving toward zero gives -73 and rounding down
    // gives -74.
    if ((area.right - area.left - measure.TextSize(caption).cx) % 2 == 0) {
        char odd = 0;
        for (char c = '!'; c <= '~' && !odd; ++c) {
            if (measure.TextSize(std::string(1, c)).cx % 2 != 0)
                odd = c;
        }
        ASSERT_NE(odd, 0) << "the font has no character of odd width";
        caption += odd;
    }
    // Measured again on the finished string, because the width of a text need not be the sum of
    // its characters' widths.
    ASSERT_NE(0, (area.right - area.left - measure.TextSize(caption).cx) % 2);
    // Makes sure that the shortfall is negative; with a caption that fits, both ways of halving
    // would agree and the test would prove nothing.
    ASSERT_LT(area.right - area.left, measure.TextSize(caption).cx);
    ::SetWindowTextA(hwnd, caption.c_str());
    ::UpdateWindow(hwnd);

    // The caption is drawn after the icon, so it covers it where they meet.
    Canvas expected(hwnd);
    HICON icon = LoadTestIcon(IDI_CHECK);
    expected.Icon(icon, POINT{3, (rect.bottom - h) / 2});
    expected.Text(caption, area);
    ::DestroyIcon(icon);

    EXPECT_EQ(0, Differences(Shown(hwnd), expected.Read(), rect));
}

TEST_F(IconButton, DisabledButtonEmbossesIconAndCaption) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    ::EnableWindow(hwnd, FALSE);
    const RECT rect = ClientRect(hwnd);
    const int w = button.m_nIconWidth, h = button.m_nIconHeight;

    Canvas expected(hwnd);
    HICON icon = LoadTestIcon(IDI_CHECK);
    expected.Icon(icon, POINT{3, (rect.bottom - h) / 2}, DSS_DISABLED);
    expected.Text("&Check", RECT{w + 3, 0, rect.right, rect.bottom}, DSS_DISABLED);
    ::DestroyIcon(icon);
    const Picture reference = expected.Read();

    // An embossed picture holds only the face, highlight and shadow colours.
    int embossed = 0;
    // Checks the reference before it is trusted as one: a normal, unembossed drawing would bring
    // in other colours, and the count below rules out an empty one.
    for (COLORREF pixel : reference.pixels) {
        ASSERT_TRUE(pixel == kFace || pixel == kHighlight || pixel == kShadow);
        embossed += pixel != kFace;
    }
    ASSERT_GT(embossed, 50);
    EXPECT_EQ(0, Differences(Shown(hwnd), reference, rect));
}

TEST_F(IconButton, OneIconShowsInEveryStateAndASecondOneOnlyWhileIdle) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT, IDI_CHECK);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    const RECT rect = ClientRect(hwnd);
    const int h = button.m_nIconHeight, w = button.m_nIconWidth;
    const POINT at{3, (rect.bottom - h) / 2};
    // Only this box is compared, so the expected canvas needs no caption. For the pressed state
    // the box moves along with the icon by one pixel.
    const RECT iconBox{at.x, at.y, at.x + w, at.y + h};

    // Draws the icon by itself on the face colour at the place the button uses, one canvas for
    // each icon id.
    auto expectedIcon = [&](UINT id) {
        Canvas canvas(hwnd);
        HICON icon = LoadTestIcon(id);
        canvas.Icon(icon, at);
        ::DestroyIcon(icon);
        return canvas.Read();
    };
    const Picture check = expectedIcon(IDI_CHECK);
    const Picture clear = expectedIcon(IDI_CLEAR);

    struct State {
        const char* name;
        BOOL hover;
        BOOL pressed;
    };
    const State states[] = {{"idle", FALSE, FALSE}, {"hot", TRUE, FALSE}, {"pressed", FALSE, TRUE}};
    auto iconIn = [&](const State& state) {
        // Sets both the hover flag and the pressed state every time, so nothing carries over from
        // the state looked at before and the states can be asked for in any order.
        button.m_bHover = state.hover;
        ::SendMessageA(hwnd, BM_SETSTATE, state.pressed, 0);
        return Drawn(hwnd);
    };
    for (const State& state : states) {
        const int shift = state.pressed ? 1 : 0;
        EXPECT_EQ(0, Differences(iconIn(state), check, iconBox, shift, shift)) << state.name;
    }

    // The first id remains the icon for hot and pressed; the second replaces it only when the
    // button is idle.
    button.LoadIcons(IDI_CHECK, IDI_CLEAR);
    EXPECT_EQ(0, Differences(iconIn(states[0]), clear, iconBox)) << "idle";
    EXPECT_EQ(0, Differences(iconIn(states[1]), check, iconBox)) << "hot";
    EXPECT_EQ(0, Differences(iconIn(states[2]), check, iconBox, 1, 1)) << "pressed";
}

TEST_F(IconButton, TransparentButtonKeepsItsFirstSnapshotOfTheParent) {
    TestIconButton button;
    button.m_bTransparent = TRUE;
    const HWND hwnd = Item(IDC_HOST_FLAT);
    RECT inHost;
    ::GetWindowRect(hwnd, &inHost);
    ::MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&inHost), 2);
    m_host.stripes = true;
    // Puts the colour change in the middle of the button, so that both colours lie behind it and a
    // snapshot taken from the wrong place would show.
    m_host.split = (inHost.left + inHost.right) / 2;
    Attach(button, IDC_HOST_FLAT);
    // Wine's button fills an owner-drawn button with the face colour before it paints, so the
    // first transparent paint is taken while the button is hidden and the parent's stripes
    // show where it stands.
    ::ShowWindow(hwnd, SW_HIDE);
    Show();

    const RECT rect = ClientRect(hwnd);
    // The same column counted from the button's left edge. If the button spans host columns 20 to
    // 100, the split is 60 and this is 40.
    const int mid = m_host.split - inHost.left;
    auto expectSnapshot = [&](const Picture& picture, const char* when) {
        // The points lie one pixel in from the edge, and the pair at mid - 1 and mid pins the
        // colour change to the exact column.
        EXPECT_EQ(m_host.left, picture.At(1, 1)) << when;
        EXPECT_EQ(m_host.left, picture.At(1, rect.bottom - 2)) << when;
        EXPECT_EQ(m_host.left, picture.At(mid - 1, 1)) << when;
        EXPECT_EQ(m_host.right, picture.At(mid, 1)) << when;
        EXPECT_EQ(m_host.right, picture.At(rect.right - 2, rect.bottom - 2)) << when;
    };
    // This drawing is the first paint and so the one that takes the snapshot; it has to come
    // before the button is shown.
    expectSnapshot(Drawn(hwnd), "first paint");
    ::ShowWindow(hwnd, SW_SHOW);
    expectSnapshot(Shown(hwnd), "shown");

    // Later changes under the button do not reach it.
    m_host.left = RGB(20, 20, 200);
    m_host.right = RGB(220, 220, 20);
    ::RedrawWindow(m_hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The old colours are put back without a repaint, because expectSnapshot compares with these
    // members. The screen behind the button was drawn in the new colours, so a fresh snapshot
    // would fail here.
    m_host.left = RGB(200, 30, 30);
    m_host.right = RGB(30, 160, 30);
    expectSnapshot(Shown(hwnd), "after the parent changed");
}

// --- Behaviour ------------------------------------------------------------------------------

TEST_F(IconButton, DoubleClickGivesTwoClicks) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    MouseTo(m_hwnd, CentreOf(Item(IDC_HOST_FLAT)));
    // The second press arrives as a double-click message. An owner-drawn button would by itself
    // report that as BN_DBLCLK, which Clicks does not count.
    SendMouseButtons(
        {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    EXPECT_TRUE(Pump([&] { return m_host.Clicks(IDC_HOST_FLAT) >= 2; }));
    // The wait above accepts two or more; this line rejects a surplus click.
    EXPECT_EQ(2, m_host.Clicks(IDC_HOST_FLAT));
}

TEST_F(IconButton, HoverTakesTheCaptureAndLeavingGivesItBack) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);

    // Starts from outside, so that the next move really enters the button.
    MoveAway(Empty());
    MoveAndWait(button, CentreOf(hwnd));
    EXPECT_EQ(TRUE, button.m_bHover);
    // The capture is what lets the button notice the pointer leaving, since a window without it
    // gets no mouse moves from outside its area.
    EXPECT_EQ(hwnd, ::GetCapture());
    ExpectRing(Shown(hwnd), 0, Frame(kHighlight, kShadow), "hot");

    // The point lies outside the button, so this wait can only succeed because the capture still
    // sends the move there.
    MoveAndWait(button, Empty());
    EXPECT_EQ(FALSE, button.m_bHover);
    EXPECT_EQ(nullptr, ::GetCapture());
    ExpectRing(Shown(hwnd), 0, Uniform(kFace), "idle again");
}

TEST_F(IconButton, ClickOnAHotButtonStillClicks) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    MoveAndWait(button, CentreOf(Item(IDC_HOST_FLAT)));
    ASSERT_EQ(TRUE, button.m_bHover);
    // The button already holds the capture from hovering when the press comes; that must not
    // swallow the click.
    SendMouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    EXPECT_TRUE(Pump([&] { return m_host.Clicks(IDC_HOST_FLAT) == 1; }));
}

TEST_F(IconButton, ClassicLookIsNeverHot) {
    TestIconButton button;
    button.m_bFlatLook = FALSE;
    Attach(button, IDC_HOST_FLAT);
    Show();
    MoveAndWait(button, CentreOf(Item(IDC_HOST_FLAT)));
    EXPECT_EQ(FALSE, button.m_bHover);
    EXPECT_NE(Item(IDC_HOST_FLAT), ::GetCapture());
}

// Another program's window, made active from a thread of its own so that this thread has
// no active window.
class OtherApplication {
public:
    OtherApplication() {
        // Must exist before the thread starts, as the thread signals it. It is a manual-reset
        // event, created unsignalled, and stays set once the window is up.
        m_ready = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = ::CreateThread(nullptr, 0, &Run, this, 0, &m_threadId);
        // Taking the activation, the other thread tells this one's windows that they lost it.
        WaitDispatchingSent(m_ready);
    }
    // The message can be posted because the constructor waited until the thread had made its
    // window, and so had a message queue. The wait must finish before the handles are closed and
    // the object goes.
    ~OtherApplication() {
        ::PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        // Closing the other window can send messages to this thread's windows, so a plain wait
        // could leave the two threads waiting for each other.
        if (!WaitDispatchingSent(m_thread))
            ADD_FAILURE() << "the other application's thread did not end";
        ::CloseHandle(m_thread);
        ::CloseHandle(m_ready);
    }
    OtherApplication(const OtherApplication&) = delete;
    OtherApplication& operator=(const OtherApplication&) = delete;

private:
    // Static because CreateThread takes a plain function; the object comes in through the
    // parameter. The window is made, served and destroyed here, since it belongs to the thread
    // that creates it.
    static DWORD WINAPI Run(void* self) {
        auto* other = static_cast<OtherApplication*>(self);
        HWND window =
            ::CreateWindowExA(0, "STATIC", "Other application", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              600, 500, 200, 100, nullptr, nullptr, nullptr, nullptr);
        ::SetForegroundWindow(window);
        ::SetActiveWindow(window);
        ::SetEvent(other->m_ready);
        MSG msg;
        // GetMessage gives 0 for WM_QUIT and -1 for an error, so the comparison with 0 ends the
        // loop in both cases.
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0)
            ::DispatchMessageA(&msg);
        ::DestroyWindow(window);
        return 0;
    }

    HANDLE m_ready;
    HANDLE m_thread;
    DWORD m_threadId = 0;
};

TEST_F(IconButton, NotHotWhileAnotherApplicationIsActive) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    OtherApplication other;
    // The activation is kept per thread, so a null answer here means that no window of this thread
    // is active.
    ASSERT_TRUE(Pump([] { return ::GetActiveWindow() == nullptr; }));
    MoveAndWait(button, CentreOf(Item(IDC_HOST_FLAT)));
    EXPECT_EQ(FALSE, button.m_bHover);
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(IconButton, PressingElsewhereAndDraggingOntoTheButtonLeavesItIdle) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    MoveAway(Empty());
    SendMouseButtons({MOUSEEVENTF_LEFTDOWN});
    MoveAndWait(button, CentreOf(Item(IDC_HOST_FLAT)));
    // The press began outside, so the drag is not this button's: it neither turns hot nor takes
    // the capture. TearDown releases the mouse button.
    EXPECT_EQ(FALSE, button.m_bHover);
    EXPECT_NE(Item(IDC_HOST_FLAT), ::GetCapture());
}

TEST_F(IconButton, PressingAndDraggingOffTurnsIdleButKeepsTheCaptureUntilRelease) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    MoveAndWait(button, CentreOf(hwnd));
    ASSERT_EQ(TRUE, button.m_bHover);
    SendMouseButtons({MOUSEEVENTF_LEFTDOWN});
    // Waits until the press has been handled; otherwise the drag could start before the button
    // knows that it is down.
    ASSERT_TRUE(Pump([&] { return ::SendMessageA(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED; }));

    MoveAndWait(button, Empty());
    EXPECT_EQ(FALSE, button.m_bHover);
    // Leaving ends the hot look as usual, but unlike in plain hovering the capture stays, because
    // the button still has to see the release.
    EXPECT_EQ(hwnd, ::GetCapture());

    // Back over it with the button still down: it does not turn hot again.
    MoveAndWait(button, CentreOf(hwnd));
    EXPECT_EQ(FALSE, button.m_bHover);

    MoveAndWait(button, Empty());
    SendMouseButtons({MOUSEEVENTF_LEFTUP});
    EXPECT_TRUE(Pump([&] { return ::GetCapture() == nullptr; }));
    EXPECT_EQ(0, m_host.Clicks(IDC_HOST_FLAT)) << "released off the button";
}

TEST_F(IconButton, LosingTheFocusEndsTheHotLookButKeepsTheCapture) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    ::SetFocus(hwnd);
    MoveAndWait(button, CentreOf(hwnd));
    ASSERT_EQ(TRUE, button.m_bHover);

    ::SetFocus(Item(IDC_HOST_EDIT));
    // No pumping is needed: SetFocus sends the focus messages directly, and they have been handled
    // when it returns.
    EXPECT_EQ(FALSE, button.m_bHover);
    EXPECT_EQ(hwnd, ::GetCapture());
    ExpectRing(Shown(hwnd), 0, Uniform(kFace), "idle after the focus left");

    // Still over it: it stays idle; leaving releases the capture; coming back lights it.
    MoveAndWait(button, POINT{CentreOf(hwnd).x + 2, CentreOf(hwnd).y});
    EXPECT_EQ(FALSE, button.m_bHover);
    MoveAndWait(button, Empty());
    // The capture kept since the focus left is given up only when the pointer leaves, and that
    // full exit is what allows the next entry to light the button.
    EXPECT_EQ(nullptr, ::GetCapture());
    MoveAndWait(button, CentreOf(hwnd));
    EXPECT_EQ(TRUE, button.m_bHover);
}

TEST_F(IconButton, LosingTheCaptureKeepsItHotUntilTheNextMove) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    MoveAndWait(button, CentreOf(hwnd));
    ASSERT_EQ(hwnd, ::GetCapture());

    ::SetCapture(Item(IDC_HOST_EDIT));
    EXPECT_EQ(TRUE, button.m_bHover);
    // The capture had just been given to the edit control, so null and not the edit's handle means
    // that the button released it while being told of the loss.
    EXPECT_EQ(nullptr, ::GetCapture()) << "the button let the capture go";

    // A point two pixels aside gives a real move to wait for while staying on the button.
    MoveAndWait(button, POINT{CentreOf(hwnd).x + 2, CentreOf(hwnd).y});
    EXPECT_EQ(TRUE, button.m_bHover);
    EXPECT_EQ(hwnd, ::GetCapture()) << "taken again";
}

TEST_F(IconButton, KeysGoToAFocusedButtonNotToTheDialogButTab) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    ::SetFocus(hwnd);
    const UINT dlgCode = static_cast<UINT>(::SendMessageA(hwnd, WM_GETDLGCODE, 0, 0));
    // Other bits may be set too, so the answer is cut down to these two and both must be there.
    // DLGC_WANTALLKEYS on its own would claim Tab as well, which makes the Tab at the end a case
    // of its own.
    EXPECT_EQ(static_cast<UINT>(DLGC_WANTALLKEYS | DLGC_WANTCHARS),
              dlgCode & (DLGC_WANTALLKEYS | DLGC_WANTCHARS));
    EXPECT_TRUE(dlgCode & DLGC_BUTTON) << "the standard answer is kept";
    // Drops whatever was recorded while the dialog was shown and the focus moved, so that the list
    // holds only what the keys below cause.
    m_host.commands.clear();

    // A dialog would normally use the arrows to move the focus and Escape to send Cancel; the
    // focus check in the loop and the empty list after it show that neither happens.
    for (WORD key : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP, VK_ESCAPE}) {
        const size_t before = button.keysDown.size();
        SendKey(key);
        ASSERT_TRUE(Pump([&] { return button.keysDown.size() > before; })) << key;
        EXPECT_EQ(key, button.keysDown.back());
        EXPECT_EQ(hwnd, ::GetFocus()) << key;
    }
    // Lets commands still on their way arrive, so that an empty list means none was sent.
    PumpPending(m_hwnd);
    EXPECT_TRUE(m_host.commands.empty()) << "neither the default button nor Cancel acted";

    // Enter presses this button, not the dialog's default one.
    SendKey(VK_RETURN);
    EXPECT_TRUE(Pump([&] { return m_host.Clicks(IDC_HOST_FLAT) == 1; }));
    EXPECT_EQ(m_host.Clicks(IDC_HOST_DEFAULT), 0);

    // Tab is the dialog's: the focus moves on.
    SendKey(VK_TAB);
    EXPECT_TRUE(Pump([&] { return ::GetFocus() != hwnd; }));
}

TEST_F(IconButton, ButtonCursorWhenSetElseTheStandardOne) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    const HWND hwnd = Item(IDC_HOST_FLAT);
    const HCURSOR cross = ::LoadCursorA(nullptr, IDC_CROSS);
    const HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR hand = ::LoadCursorA(nullptr, IDC_HAND);

    ::SetCursor(cross);
    ::SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The cross was set just before, so an arrow here shows that the message was really answered
    // and the cursor changed.
    EXPECT_EQ(arrow, ::GetCursor()) << "the button class's own cursor";

    button.m_hButtonCursor = hand;
    // With a cursor of its own the button answers whatever the hit test says, and TRUE tells
    // Windows that the cursor has been dealt with.
    for (UINT hitTest : {HTCLIENT, HTNOWHERE}) {
        ::SetCursor(cross);
        EXPECT_EQ(TRUE, ::SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                                       MAKELPARAM(hitTest, WM_LBUTTONDOWN)));
        EXPECT_EQ(hand, ::GetCursor());
    }
}

TEST_F(IconButton, MessagesForTheButtonPassAnInactiveToolTip) {
    TestIconButton button;
    Attach(button, IDC_HOST_FLAT);
    Show();
    // Showing the button is not enough to create the tooltip; the mouse move below is the first
    // message that does.
    EXPECT_EQ(nullptr, button.m_wndToolTip.GetSafeHwnd()) << "made on first need";
    MoveAndWait(button, CentreOf(Item(IDC_HOST_FLAT)));

    const HWND tip = button.m_wndToolTip.GetSafeHwnd();
    ASSERT_NE(nullptr, tip);
    char className[64] = {};
    ::GetClassNameA(tip, className, sizeof(className));
    EXPECT_STREQ(TOOLTIPS_CLASSA, className);
    // A popup's owner is always a top-level window: the button's dialog stands in for it.
    EXPECT_EQ(m_hwnd, ::GetWindow(tip, GW_OWNER));
    // The window exists but has no tool registered, so it has no text to show and stays invisible
    // even with the pointer on the button.
    EXPECT_EQ(0, ::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
    EXPECT_FALSE(::IsWindowVisible(tip));
}

} // namespace
