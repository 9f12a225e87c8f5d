// The hyperlink label on a real dialog: its look read back by pixels, and clicks by real
// input through the real shell path to a recording browser.
#include "controls/CLinkLabel.h"
#include "platform/CDialog.h"
#include "tests/ui/TestHosts.h"
#include "tests/ui/support/BeepRecorder.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// InkOf compares for equality, so a pixel blended at a letter's edge counts for neither colour.
const COLORREF kLinkBlue = RGB(0, 0, 255);
const COLORREF kVisitedPurple = RGB(128, 0, 128);

// Counts what a test cannot ask the label itself. Click waits on clicks to know that a press
// arrived, and the ownership test reads s_destroyed after the label may be gone.
class TestLinkLabel : public CLinkLabel {
public:
    using CLinkLabel::CLinkLabel;
    ~TestLinkLabel() override { ++s_destroyed; }

    int clicks = 0;
    // Not reset between tests, so a test compares it with the value it read at its own start.
    static int s_destroyed;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Counted before the base class acts, so the count says that the press arrived, not that
        // anything was opened.
        if (message == WM_LBUTTONDOWN)
            ++clicks;
        return CLinkLabel::WindowProc(message, wParam, lParam);
    }
};

int TestLinkLabel::s_destroyed = 0;

// How a label's text came out: pixels of one colour, and the longest unbroken row of them.
struct Ink {
    int pixels = 0;
    int left = 0;
    int right = -1;
    int longestRow = 0;

    // Both ends are inclusive: left 3 and right 102 make 100, and Underlined then wants a row of
    // at least 90. If InkOf finds nothing, left stays at the picture's width and the result is
    // negative, which is why Underlined tests pixels first.
    int Width() const { return right - left + 1; }
    // A line under the text runs nearly its whole width; letters alone never do.
    bool Underlined() const { return pixels > 0 && longestRow * 10 >= Width() * 9; }
};

// Reads the label's picture row by row and gathers the extent of one colour over the whole of it,
// but the longest run within single rows.
Ink InkOf(HWND label, COLORREF colour) {
    WindowPicture picture(label);
    Ink ink;
    // Starts beyond the last column, so that the first matching pixel replaces it in std::min.
    ink.left = picture.Width();
    for (int y = 0; y < picture.Height(); ++y) {
        // Starts afresh per row, so ink at the end of one row does not join ink at the start of
        // the next.
        int run = 0;
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Pixel(x, y) != colour) {
                run = 0;
                continue;
            }
            ++ink.pixels;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.longestRow = std::max(ink.longestRow, ++run);
        }
    }
    return ink;
}

class LinkHost : public CDialog {
public:
    LinkHost() : CDialog(IDD_LINK_HOST) {}
};

// Has the shell open files of one made-up type with the recording browser's script, for the
// life of the object.
class FileTypeHandler {
public:
    // Two entries make the association: the extension names kProgId, and the command under kProgId
    // is what the shell runs.
    explicit FileTypeHandler(const char* extension) : m_extension(extension) {
        // The quotes around %1 keep a path with spaces together as one argument.
        const std::string command = std::string(std::getenv("VERINUM_RECORD_BROWSER")) + " \"%1\"";
        ::RegSetKeyValueA(HKEY_CLASSES_ROOT, extension, nullptr, REG_SZ, kProgId, sizeof(kProgId));
        ::RegSetKeyValueA(HKEY_CLASSES_ROOT, kCommandKey, nullptr, REG_SZ, command.c_str(),
                          static_cast<DWORD>(command.size() + 1));
    }
    // Deletes whole trees, because the command key lies three levels below kProgId.
    ~FileTypeHandler() {
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, m_extension.c_str());
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, kProgId);
    }
    // A copy's destructor would remove the registration while the first object still relied on it.
    FileTypeHandler(const FileTypeHandler&) = delete;
    FileTypeHandler& operator=(const FileTypeHandler&) = delete;

private:
    // An array rather than a pointer, so that sizeof counts the characters and the terminating
    // zero: 16 here.
    static constexpr char kProgId[] = "VerinumLinkTest";
    // Has to begin with kProgId, the name that the extension points to and the tree that the
    // destructor deletes.
    static constexpr char kCommandKey[] = "VerinumLinkTest\\shell\\open\\command";
    std::string m_extension;
};

// A file of that type in the temporary folder, which exists only once it is made.
class LinkedFile {
public:
    // Removes a file left by an earlier run, so that an open fails until Make is called and
    // CREATE_NEW in Make finds the name free.
    explicit LinkedFile(const char* name) {
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        // GetTempPathA ends the folder with a backslash, so the name can follow directly.
        m_path = std::string(folder) + name;
        ::DeleteFileA(m_path.c_str());
    }
    // Also runs when Make was never called; DeleteFileA then merely fails.
    ~LinkedFile() { ::DeleteFileA(m_path.c_str()); }
    LinkedFile(const LinkedFile&) = delete;
    LinkedFile& operator=(const LinkedFile&) = delete;

    const std::string& Path() const { return m_path; }
    void Make() {
        // Share mode 0 keeps other openers out until the handle is closed, so the close has to
        // come before a click that opens the file.
        HANDLE file = ::CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ::CloseHandle(file);
    }

private:
    std::string m_path;
};

class LinkLabel : public ::testing::Test {
protected:
    // Real mouse input goes to the window under the pointer, so the host is placed, shown and
    // raised before a test clicks. SWP_NOSIZE makes the two zero sizes meaningless.
    void SetUp() override {
        ASSERT_TRUE(m_host.Create());
        m_hwnd = m_host.m_hWnd;
        ::SetWindowPos(m_hwnd, HWND_TOP, 100, 100, 0, 0, SWP_NOSIZE);
        ::ShowWindow(m_hwnd, SW_SHOW);
        ::SetForegroundWindow(m_hwnd);
        ::UpdateWindow(m_hwnd);
        ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == m_hwnd; }));
    }

    HWND Item(int id) const { return ::GetDlgItem(m_hwnd, id); }

    // Ties the label to a static of the host, which is on screen already: subclassing does
    // not repaint it, so it is asked to, and paints as a link from then on.
    void Attach(TestLinkLabel& label, int id) {
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(label.SubclassDlgItem(id, &m_host));
        label.Invalidate();
    }

    // A real click on the label, waited for until the label has it. Each lands a little
    // right of the one before: two quick presses at one spot would make a double click.
    void Click(TestLinkLabel& label) {
        RECT rect;
        ::GetWindowRect(label.GetSafeHwnd(), &rect);
        const int before = label.clicks;
        // The first click lands 4 pixels in from the left edge and the second 14, so the label
        // must be wide enough for the clicks a test makes.
        SendMouseMove(POINT{rect.left + 4 + 10 * before, (rect.top + rect.bottom) / 2});
        SendMouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
        // The wait ends with the press. The release and whatever it posts may still be queued, so
        // they are pumped before the test looks at results.
        ASSERT_TRUE(PumpUntil([&] { return label.clicks > before; }));
        PumpPending();
    }

    // Outlives the labels that tests declare as locals, so their windows still exist when those
    // labels go.
    LinkHost m_host;
    HWND m_hwnd = nullptr;
};

// The name becomes the test's suffix, so it must be unique and free of spaces and punctuation.
struct StyleCase {
    const char* name;
    int id;
    bool linkLook;
};

class LinkStyles : public LinkLabel, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(LinkStyles, TextStaticsAlignedAnyWayAreBlueAndUnderlinedOthersPlain) {
    TestLinkLabel label("https://links.example/style");
    Attach(label, GetParam().id);

    const Ink blue = InkOf(label.GetSafeHwnd(), kLinkBlue);
    // Read from the system, so that the plain look follows the window text colour in force.
    const Ink black = InkOf(label.GetSafeHwnd(), ::GetSysColor(COLOR_WINDOWTEXT));
    if (GetParam().linkLook) {
        EXPECT_GT(blue.pixels, 20);
        EXPECT_TRUE(blue.Underlined());
    } else {
        EXPECT_EQ(0, blue.pixels);
        // Without this, a label that painted nothing at all would pass for a plain one.
        EXPECT_GT(black.pixels, 20);
        EXPECT_FALSE(black.Underlined());
    }
}

INSTANTIATE_TEST_SUITE_P(All, LinkStyles,
                         ::testing::Values(StyleCase{"Left", IDC_LINK_LEFT, true},
                                           StyleCase{"Centred", IDC_LINK_CENTER, true},
                                           StyleCase{"Right", IDC_LINK_RIGHT, true},
                                           StyleCase{"NoPrefix", IDC_LINK_NOPREFIX, false},
                                           StyleCase{"LeftNoWordWrap", IDC_LINK_NOWRAP, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkLabel, ClickOpensExactlyItsTargetAndTurnsPurple) {
    RecordingBrowser browser;
    const std::string target = "https://links.example/verinum.html?from=label";
    TestLinkLabel label(target.c_str());
    Attach(label, IDC_LINK_LEFT);
    // Establishes the starting look, so that the absence of blue at the end is a change.
    ASSERT_GT(InkOf(label.GetSafeHwnd(), kLinkBlue).pixels, 0);

    Click(label);
    ASSERT_TRUE(browser.WaitForOpens(1));
    // Comparing the whole log rules out a second open as well as an altered address.
    EXPECT_EQ(target + "\n", browser.Log());
    // The repaint may come after the browser has logged the open, so purple is waited for; blue
    // can then be checked at once.
    EXPECT_TRUE(PumpUntil([&] { return InkOf(label.GetSafeHwnd(), kVisitedPurple).Underlined(); }));
    EXPECT_EQ(0, InkOf(label.GetSafeHwnd(), kLinkBlue).pixels);
}

TEST_F(LinkLabel, PlainStaticStillTakesTheClick) {
    RecordingBrowser browser;
    const std::string target = "https://links.example/plain";
    TestLinkLabel label(target.c_str());
    Attach(label, IDC_LINK_NOPREFIX);
    // A static that answers HTTRANSPARENT lets the mouse through to the window beneath; HTCLIENT
    // keeps the press. The point (1, 1) is a screen position outside the host, so the answer does
    // not depend on where the mouse is.
    EXPECT_EQ(HTCLIENT, ::SendMessageA(label.GetSafeHwnd(), WM_NCHITTEST, 0, MAKELPARAM(1, 1)));

    Click(label);
    ASSERT_TRUE(browser.WaitForOpens(1));
    EXPECT_EQ(target + "\n", browser.Log());
}

TEST_F(LinkLabel, TargetThatCannotBeOpenedBeepsStaysBlueAndASecondClickTriesAgain) {
    RecordingBrowser browser;
    BeepRecorder beeps;
    FileTypeHandler handler(".verinumlink");
    // The shell cannot open a file that is not there; once it is, it opens it.
    LinkedFile file("verinum-retry.verinumlink");
    TestLinkLabel label(file.Path().c_str());
    Attach(label, IDC_LINK_LEFT);

    Click(label);
    // Read without waiting, so the failed open must have beeped by the time Click returns.
    EXPECT_EQ(std::vector<UINT>{MB_OK}, beeps.Beeps());
    EXPECT_GT(InkOf(label.GetSafeHwnd(), kLinkBlue).pixels, 0);
    EXPECT_EQ(0, InkOf(label.GetSafeHwnd(), kVisitedPurple).pixels);

    // Label and target stay as they were; the file's existence is all that changes between the two
    // clicks.
    file.Make();
    Click(label);
    ASSERT_TRUE(browser.WaitForOpens(1));
    EXPECT_EQ(file.Path() + "\n", browser.Log());
    EXPECT_EQ(1u, beeps.Beeps().size()) << "an open that works does not beep";
    EXPECT_TRUE(PumpUntil([&] { return InkOf(label.GetSafeHwnd(), kVisitedPurple).pixels > 0; }));
}

TEST_F(LinkLabel, VisitedStaysPurpleAfterAFailedOpen) {
    RecordingBrowser browser;
    TestLinkLabel label("https://links.example/once");
    Attach(label, IDC_LINK_LEFT);
    Click(label);
    ASSERT_TRUE(browser.WaitForOpens(1));
    // Waits for purple before the failure, or a late repaint from the first open could hide a loss
    // of the visited look.
    ASSERT_TRUE(PumpUntil([&] { return InkOf(label.GetSafeHwnd(), kVisitedPurple).pixels > 0; }));

    LinkedFile missing("verinum-missing.verinumlink");
    // Set directly on the same label: the visited look has to survive both the new target and its
    // failure to open.
    label.m_target = missing.Path().c_str();
    Click(label);
    EXPECT_GT(InkOf(label.GetSafeHwnd(), kVisitedPurple).pixels, 0);
    EXPECT_EQ(0, InkOf(label.GetSafeHwnd(), kLinkBlue).pixels);
}

TEST_F(LinkLabel, WithoutTargetTheFirstClickTakesTheWindowTextForGood) {
    RecordingBrowser browser;
    const std::string first = "https://links.example/shown-text";
    ::SetWindowTextA(Item(IDC_LINK_LEFT), first.c_str());
    TestLinkLabel label;
    Attach(label, IDC_LINK_LEFT);

    Click(label);
    ASSERT_TRUE(browser.WaitForOpens(1));
    // The click stored the text as the target, which is why the later change of text has no effect
    // on the second open.
    EXPECT_EQ(first, std::string(label.m_target));

    ::SetWindowTextA(Item(IDC_LINK_LEFT), "https://links.example/changed");
    Click(label);
    ASSERT_TRUE(browser.WaitForOpens(2));
    EXPECT_EQ(first + "\n" + first + "\n", browser.Log());
}

TEST_F(LinkLabel, EmptyTargetAndEmptyTextDoNothing) {
    RecordingBrowser browser;
    BeepRecorder beeps;
    TestLinkLabel label;
    Attach(label, IDC_LINK_EMPTY);
    // Click fails if the press does not arrive, so the checks below are about a press that had
    // nothing to open.
    Click(label);
    EXPECT_TRUE(label.m_target.IsEmpty());
    EXPECT_TRUE(beeps.Beeps().empty()) << "nothing to open is not a failure to open";
    EXPECT_EQ(0, CLinkLabel::ShellOpen(""));

    // The label still works once it has something to open.
    label.m_target = "https://links.example/later";
    Click(label);
    ASSERT_TRUE(browser.WaitForOpens(1));
    EXPECT_EQ("https://links.example/later\n", browser.Log());
}

TEST_F(LinkLabel, DeletesItselfOnlyWhenAskedTo) {
    const int before = TestLinkLabel::s_destroyed;
    // On the heap and without a delete here, because the label deletes itself when its window is
    // destroyed. The pointer must not be used after that.
    auto* selfDeleting = new TestLinkLabel("https://links.example/a", TRUE);
    ASSERT_TRUE(selfDeleting->SubclassDlgItem(IDC_LINK_LEFT, &m_host));
    ::DestroyWindow(Item(IDC_LINK_LEFT));
    EXPECT_EQ(before + 1, TestLinkLabel::s_destroyed);

    {
        // A local must be made with FALSE, since deleting itself would be invalid for an object on
        // the stack.
        TestLinkLabel kept("https://links.example/b", FALSE);
        ASSERT_TRUE(kept.SubclassDlgItem(IDC_LINK_CENTER, &m_host));
        ::DestroyWindow(Item(IDC_LINK_CENTER));
        EXPECT_EQ(before + 1, TestLinkLabel::s_destroyed);
        // The label has let go of the destroyed window but lives on until the end of the block,
        // where the count rises.
        EXPECT_EQ(nullptr, kept.GetSafeHwnd());
    }
    EXPECT_EQ(before + 2, TestLinkLabel::s_destroyed);
}

} // namespace
