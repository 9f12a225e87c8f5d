// The About box from the real resources: its texts, its link, and how it is opened and
// closed, run modally as the program runs it and driven from inside its loop.
#include "app/CAboutDlg.h"
#include "app/CVerinumDlg.h"
#include "app/WebAddresses.h"
#include "platform/AfxOle.h"
#include "platform/CWinApp.h"
#include "res/resource.h"
#include "tests/ui/support/OtherProgram.h"
#include "tests/ui/support/ShellOpenRecorder.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kCaption[] = "About Verinum";
const COLORREF kLinkBlue = RGB(0, 0, 255);
const COLORREF kVisitedPurple = RGB(128, 0, 128);

// The About boxes of this thread now on screen.
std::vector<HWND> AboutBoxes() {
    std::vector<HWND> boxes;
    for (HWND window : ThreadWindows())
        if (::IsWindowVisible(window) && WindowText(window) == kCaption)
            boxes.push_back(window);
    return boxes;
}

// Works in screen coordinates: a window from 100 to 181 across is clicked at 140. The window has
// to be uncovered there for the click to reach it.
void ClickMiddleOf(HWND window) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    SendMouseMove(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    SendMouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

// Ends whatever About boxes are still open, so that a failing test ends instead of hanging.
void CloseAboutBoxes() {
    // Posted rather than sent, so a step running inside the modal loop returns before the box
    // begins to close. With no box open this does nothing.
    for (HWND box : AboutBoxes())
        ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
}

// The texts of the dialog's static controls, in template order.
std::vector<std::string> StaticTexts(HWND dialog) {
    // Walking the siblings from the first child follows the order in which the dialog created its
    // controls.
    std::vector<std::string> texts;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        ::GetClassNameA(child, className, sizeof(className));
        if (lstrcmpiA(className, "Static") == 0)
            texts.push_back(WindowText(child));
    }
    return texts;
}

TEST(AboutBox, ShowsTheTextsOfItsLayout) {
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    const HWND hwnd = about.GetSafeHwnd();
    EXPECT_EQ(kCaption, WindowText(hwnd));

    const std::vector<std::string> texts = StaticTexts(hwnd);
    // Stops the test here on a wrong count, since the lines below index the list up to 4.
    ASSERT_EQ(5u, texts.size()) << "the icon, then four texts";
    EXPECT_EQ("Verinum v 1.4", texts[1]);
    EXPECT_NE(std::string::npos, texts[2].find("20")) << "rights with the years: " << texts[2];
    EXPECT_EQ("Merrow Software LLC", texts[3]);
    EXPECT_EQ(HOME_URL, texts[4]);
    EXPECT_EQ(HOME_URL, WindowText(::GetDlgItem(hwnd, IDC_HOMELINK)));

    const HWND ok = ::GetDlgItem(hwnd, IDOK);
    EXPECT_EQ("OK", WindowText(ok));
    // The button's kind is a number in the low style bits, so it is masked out from flags such as
    // WS_CHILD before comparing.
    EXPECT_EQ(BS_DEFPUSHBUTTON, ::GetWindowLongPtrA(ok, GWL_STYLE) & BS_TYPEMASK);
    const HWND icon = ::GetWindow(hwnd, GW_CHILD);
    EXPECT_NE(0, ::SendMessageA(icon, STM_GETICON, 0, 0));
}

TEST(AboutBox, LinkShowsTheHomePageButOpensTheHelpPage) {
    RecordingBrowser browser;
    ShellOpenRecorder shell;
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    const HWND hwnd = about.GetSafeHwnd();
    ::ShowWindow(hwnd, SW_SHOW);
    ::SetForegroundWindow(hwnd);
    const HWND link = ::GetDlgItem(hwnd, IDC_HOMELINK);
    EXPECT_GT(WindowPicture(link).Count(kLinkBlue), 20);

    ClickMiddleOf(link);
    ASSERT_TRUE(browser.WaitForOpens(1));
    EXPECT_EQ(std::string(HELP_URL) + "\n", browser.Log());
    ASSERT_EQ(1u, shell.Opens().size());
    const ShellOpen& open = shell.Opens()[0];
    EXPECT_EQ(nullptr, open.owner);
    EXPECT_EQ("open", open.verb);
    EXPECT_EQ(HELP_URL, open.file);
    EXPECT_FALSE(open.hasParameters);
    EXPECT_FALSE(open.hasDirectory);
    EXPECT_EQ(SW_SHOWNORMAL, open.show);
    EXPECT_TRUE(::IsWindowVisible(hwnd)) << "the box stays open";
}

// Tab from OK reaches the link, which shows the focus; Enter or Space opens the help page,
// as a click does, and the box stays open.
TEST(AboutBox, LinkIsATabStopThatEnterAndSpaceOpen) {
    for (WORD key : {VK_RETURN, VK_SPACE}) {
        RecordingBrowser browser;
        CAboutDlg about;
        bool focused = false;
        int changedByFocus = 0;
        TimerSteps steps({
            [&] {
                ::SetForegroundWindow(AboutBoxes().at(0));
                SendKey(VK_TAB);
            },
            [&] {
                const HWND link = ::GetDlgItem(AboutBoxes().at(0), IDC_HOMELINK);
                focused = ::GetFocus() == link;
                // The focus rectangle's dots are drawn in neither the face nor the link's blue.
                WindowPicture picture(link);
                const COLORREF face = ::GetSysColor(COLOR_3DFACE);
                for (int y = 0; y < picture.Height(); ++y)
                    for (int x = 0; x < picture.Width(); ++x)
                        changedByFocus +=
                            picture.Pixel(x, y) != face && picture.Pixel(x, y) != kLinkBlue;
                SendKey(key);
            },
            [&] {
                EXPECT_TRUE(browser.WaitForOpens(1)) << key;
                EXPECT_EQ(1u, AboutBoxes().size()) << "the box stays open";
                CloseAboutBoxes();
            },
        });
        about.DoModal();
        EXPECT_TRUE(focused) << key;
        EXPECT_GT(changedByFocus, 20) << "the focus is shown";
        EXPECT_EQ(std::string(HELP_URL) + "\n", browser.Log()) << key;
    }
}

// A screen reader's "Open" on the link opens the help page, as a click does.
TEST(AboutBox, ScreenReadersOpenTheLink) {
    RecordingBrowser browser;
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    const HWND link = ::GetDlgItem(about.GetSafeHwnd(), IDC_HOMELINK);
    IAccessible* acc = nullptr;
    ASSERT_HRESULT_SUCCEEDED(::AccessibleObjectFromWindow(
        link, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&acc)));
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    EXPECT_HRESULT_SUCCEEDED(acc->accDoDefaultAction(self));
    acc->Release();
    PumpPending(about.GetSafeHwnd());
    ASSERT_TRUE(browser.WaitForOpens(1));
    EXPECT_EQ(std::string(HELP_URL) + "\n", browser.Log());
}

// One way to close the box, with the value DoModal returns for it. Two suites run over the same
// list; the one on the main dialog uses close and leaves result alone.
struct Closing {
    const char* name;
    std::function<void(HWND box)> close;
    INT_PTR result;
};

// Every way the user closes the box.
const Closing kClosings[] = {
    {"Enter", [](HWND) { SendKey(VK_RETURN); }, IDOK},
    {"Escape", [](HWND) { SendKey(VK_ESCAPE); }, IDCANCEL},
    {"OkButton", [](HWND box) { ClickMiddleOf(::GetDlgItem(box, IDOK)); }, IDOK},
    {"CloseBox", [](HWND box) { ::PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// bytes of the struct.
void PrintTo(const Closing& closing, std::ostream* out) {
    *out << closing.name;
}

// GoogleTest accepts only letters, digits and underscores in these names, so the entries of
// kClosings must keep to them and stay unique.
std::string ClosingName(const ::testing::TestParamInfo<Closing>& info) {
    return info.param.name;
}

class AboutBoxCloses : public ::testing::TestWithParam<Closing> {};

TEST_P(AboutBoxCloses, WithItsKeysAndItsCloseBox) {
    CAboutDlg about;
    // DoModal blocks, so the steps are set up before it and run from its message loop. The first
    // closes the box in the way under test; the second is the fallback that ends the loop if that
    // did not work.
    TimerSteps steps({
        [&] {
            // A failed ASSERT leaves just this lambda, not the test, so the fallback step can
            // still run.
            ASSERT_EQ(1u, AboutBoxes().size());
            ::SetForegroundWindow(AboutBoxes()[0]);
            GetParam().close(AboutBoxes()[0]);
        },
        [&] { CloseAboutBoxes(); },
    });
    EXPECT_EQ(GetParam().result, about.DoModal());
    // Done() would be true had the fallback run too, meaning that the box ignored the key or
    // click.
    EXPECT_FALSE(steps.Done()) << "it closed before the step that forces it";
}

INSTANTIATE_TEST_SUITE_P(All, AboutBoxCloses, ::testing::ValuesIn(kClosings), ClosingName);

TEST(AboutBox, SecondOpeningStartsUnvisited) {
    RecordingBrowser browser;
    int purpleAfterClick = 0;
    {
        CAboutDlg about;
        TimerSteps steps({
            [] { ClickMiddleOf(::GetDlgItem(AboutBoxes().at(0), IDC_HOMELINK)); },
            [&] {
                const HWND link = ::GetDlgItem(AboutBoxes().at(0), IDC_HOMELINK);
                purpleAfterClick = WindowPicture(link).Count(kVisitedPurple);
                CloseAboutBoxes();
            },
        });
        about.DoModal();
    }
    EXPECT_GT(purpleAfterClick, 20);

    int blue = 0;
    int purple = -1;
    CAboutDlg again;
    TimerSteps steps({[&] {
        const HWND link = ::GetDlgItem(AboutBoxes().at(0), IDC_HOMELINK);
        blue = WindowPicture(link).Count(kLinkBlue);
        purple = WindowPicture(link).Count(kVisitedPurple);
        CloseAboutBoxes();
    }});
    again.DoModal();
    EXPECT_GT(blue, 20);
    EXPECT_EQ(0, purple);
}

// The main dialog as the program runs it, with its About routes.
class MainDialogAbout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AfxOleInit());
        m_app.m_pMainWnd = &m_dialog;
        ASSERT_TRUE(m_dialog.Create());
        m_hwnd = m_dialog.GetSafeHwnd();
        ::SetForegroundWindow(m_hwnd);
        // Activation may need messages to be handled, and the keys sent by the tests go to the
        // active window, so the set-up waits for it.
        ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == m_hwnd; }, 5000, m_hwnd));
    }
    // m_dialog is declared after m_app and so destroyed before it; clearing the pointer keeps the
    // application object from holding a dead window.
    void TearDown() override { m_app.m_pMainWnd = nullptr; }

    CWinApp m_app;
    CVerinumDlg m_dialog;
    HWND m_hwnd = nullptr;
};

// The first F1 opens the box from the pump below, and the steps then run inside the box's own
// loop. The second F1 is sent from the first step and its effect is counted in the next one, after
// the loop has had time to handle it.
TEST_F(MainDialogAbout, F1OpensOneModalBoxAndF1InsideOpensNoSecond) {
    size_t boxesAtFirst = 0;
    size_t boxesAfterF1 = 0;
    // Starts as TRUE so that the check for a disabled dialog fails if the first step does not run.
    BOOL mainEnabled = TRUE;
    TimerSteps steps({
        [&] {
            boxesAtFirst = AboutBoxes().size();
            mainEnabled = ::IsWindowEnabled(m_hwnd);
            // The box is brought to the front so that the second F1 lands in it and not in the
            // main dialog.
            if (boxesAtFirst == 1)
                ::SetForegroundWindow(AboutBoxes()[0]);
            SendKey(VK_F1);
        },
        [&] {
            boxesAfterF1 = AboutBoxes().size();
            CloseAboutBoxes();
        },
        [] { CloseAboutBoxes(); },
    });
    ::SetFocus(::GetDlgItem(m_hwnd, IDC_NUMBER));
    SendKey(VK_F1);
    // Waits for all three steps; the last one closes any box that the second left open.
    ASSERT_TRUE(PumpUntil([&] { return steps.Done(); }, 10000, m_hwnd));
    EXPECT_EQ(1u, boxesAtFirst);
    EXPECT_EQ(FALSE, mainEnabled) << "the main dialog takes no input meanwhile";
    EXPECT_EQ(1u, boxesAfterF1);
    // The dialog must be enabled again once the box is gone, or it would take no more input.
    EXPECT_TRUE(::IsWindowEnabled(m_hwnd));
}

TEST_F(MainDialogAbout, F1OnAnIconButtonAndTheMenuCommandOpenTheBox) {
    struct Route {
        const char* name;
        std::function<void()> open;
    };
    // Both routes merely queue input and return. The box opens later, while PumpUntil dispatches
    // the messages.
    const Route routes[] = {
        {"F1 on Check",
         [&] {
             ::SetFocus(::GetDlgItem(m_hwnd, IDC_CHECK));
             SendKey(VK_F1);
         }},
        {"Help > About", [&] { ::PostMessageA(m_hwnd, WM_COMMAND, ID_MENU_ABOUT, 0); }},
    };
    for (const Route& route : routes) {
        size_t boxes = 0;
        // Set up before the route is opened, and anew for each route, because the box blocks the
        // pump until this step closes it.
        TimerSteps steps({[&] {
            boxes = AboutBoxes().size();
            CloseAboutBoxes();
        }});
        route.open();
        ASSERT_TRUE(PumpUntil([&] { return steps.Done(); }, 10000, m_hwnd)) << route.name;
        EXPECT_EQ(1u, boxes) << route.name;
    }
}

// Another program's window is open too: closing the box must give the activation back to
// the main dialog, not to that window, and the focus back to where it was. One other program
// serves every way of closing: its start is what takes long.
class MainDialogAboutCloses : public MainDialogAbout,
                              public ::testing::WithParamInterface<Closing> {
protected:
    // Beside the main dialog, clear of the box and of the pointer that closes it: on the
    // test's X display a window that the pointer is over when the box goes can take the
    // focus, which Windows never gives for a pointer's position. The dialog opens in the
    // same place each time.
    const OtherProgram& Other() {
        if (!s_other) {
            RECT main{};
            ::GetWindowRect(m_hwnd, &main);
            s_other = std::make_unique<OtherProgram>(
                RECT{main.right + 20, main.top, main.right + 320, main.top + 200});
        }
        return *s_other;
    }
    static void TearDownTestSuite() { s_other.reset(); }

private:
    static std::unique_ptr<OtherProgram> s_other;
};

std::unique_ptr<OtherProgram> MainDialogAboutCloses::s_other;

TEST_P(MainDialogAboutCloses, BackToTheMainDialogAndItsFocusNotToAnotherProgram) {
    const OtherProgram& other = Other();
    ASSERT_NE(nullptr, other.Window());
    RECT main{}, otherPlace{}, overlap{};
    ::GetWindowRect(m_hwnd, &main);
    ::GetWindowRect(other.Window(), &otherPlace);
    ASSERT_FALSE(::IntersectRect(&overlap, &main, &otherPlace));
    // Asked again until it holds: the other program's start may still be settling the
    // display's focus.
    const auto mainInFront = [&] {
        if (::GetForegroundWindow() != m_hwnd)
            ::SetForegroundWindow(m_hwnd);
        return ::GetForegroundWindow() == m_hwnd;
    };
    ASSERT_TRUE(PumpUntil(mainInFront, 5000, m_hwnd));

    // F1 in the number field and on an icon button: the focus goes back to either.
    for (int focusId : {IDC_NUMBER, IDC_CHECK}) {
        const HWND focus = ::GetDlgItem(m_hwnd, focusId);
        ::SetFocus(focus);
        bool boxOpened = false;
        TimerSteps steps({
            [&] {
                ASSERT_EQ(1u, AboutBoxes().size());
                boxOpened = true;
                ::SetForegroundWindow(AboutBoxes()[0]);
                GetParam().close(AboutBoxes()[0]);
            },
            [] { CloseAboutBoxes(); },
        });
        SendKey(VK_F1);
        ASSERT_TRUE(PumpUntil([&] { return steps.Done(); }, 10000, m_hwnd)) << focusId;
        ASSERT_TRUE(boxOpened) << focusId;
        PumpUntil([&] { return ::GetForegroundWindow() == m_hwnd && ::GetFocus() == focus; }, 2000,
                  m_hwnd);
        EXPECT_EQ(m_hwnd, ::GetForegroundWindow())
            << focusId << "; the other program's window is " << other.Window();
        EXPECT_EQ(m_hwnd, ::GetActiveWindow()) << focusId;
        EXPECT_EQ(focus, ::GetFocus()) << focusId;
    }
}

INSTANTIATE_TEST_SUITE_P(All, MainDialogAboutCloses, ::testing::ValuesIn(kClosings), ClosingName);

// Compares each button on screen, pixel by pixel, with the same icon drawn into a bitmap in
// memory.
TEST_F(MainDialogAbout, AboutMemberHasNoControlAndTheFiveButtonsShowTheirIcons) {
    EXPECT_EQ(nullptr, ::GetDlgItem(m_hwnd, IDC_ABOUT));
    struct Button {
        int id;
        UINT icon;
    };
    const Button buttons[] = {{IDC_CUT, IDI_CUT},
                              {IDC_COPY, IDI_COPY},
                              {IDC_PASTE, IDI_PASTE},
                              {IDC_CLEAR, IDI_CLEAR},
                              {IDC_CHECK, IDI_CHECK}};
    for (const Button& button : buttons) {
        const HWND hwnd = ::GetDlgItem(m_hwnd, button.id);
        EXPECT_EQ(static_cast<LONG_PTR>(BS_OWNERDRAW),
                  ::GetWindowLongPtrA(hwnd, GWL_STYLE) & BS_TYPEMASK);

        // The icon 3 pixels from the left, centred vertically, as its own picture.
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        // Size 0, 0 without LR_DEFAULTSIZE loads the icon at the size stored in the resource.
        HICON icon = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr),
                                                     MAKEINTRESOURCEA(button.icon), IMAGE_ICON, 0,
                                                     0, LR_DEFAULTCOLOR));
        WindowPicture shown(hwnd);
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        // Made compatible with the screen, so that colours are rounded to the same depth as those
        // on the button.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 32);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        // The button face colour goes in first, because the transparent parts of the icon let it
        // show through.
        RECT all{0, 0, 32, 32};
        ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
        ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, 0, 0, DST_ICON);
        // In a button 40 high the icon starts at row 4. In one 24 high top is -4, and the loop
        // compares icon rows 4 to 27, skipping those cut off above and below.
        const int top = (rect.bottom - 32) / 2;
        int differences = 0;
        for (int y = std::max(0, -top); y < 32 && top + y < rect.bottom; ++y)
            for (int x = 0; x < 32; ++x)
                differences += shown.Pixel(3 + x, top + y) != ::GetPixel(dc, x, y);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::DestroyIcon(icon);
        EXPECT_EQ(0, differences) << "button " << button.id;
    }
}

} // namespace
