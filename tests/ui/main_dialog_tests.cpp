// The main dialog from the real resources, driven with messages as a user's input arrives.
#include "app/CVerinumDlg.h"
#include "app/WebAddresses.h"
#include "platform/AfxOle.h"
#include "platform/COleDataSource.h"
#include "platform/ComPtr.h"
#include "platform/CWinApp.h"
#include "res/resource.h"
#include "tests/ui/support/BareTextSource.h"
#include "tests/ui/support/ClipboardText.h"
#include "tests/ui/support/ProcessResources.h"
#include "tests/ui/support/ProgressWatch.h"
#include "tests/ui/support/ShellOpenRecorder.h"
#include "tests/ui/support/TimeScale.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>


namespace {

// The order here is the order of the digits in LitLogos and in CheckCase::lit, so moving an entry
// means rewriting every expected string.
constexpr std::array<int, 6> kLogoIds = {IDC_LOGO_VISA,     IDC_LOGO_MASTERCARD, IDC_LOGO_AMEX,
                                         IDC_LOGO_DINERS,   IDC_LOGO_DISCOVER,   IDC_LOGO_JCB};

// A logo is lit when some pixel has colour; the grey logos have R = G = B everywhere.
bool ShowsColour(HWND logo) {
    WindowPicture picture(logo);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const COLORREF pixel = picture.Pixel(x, y);
            if (GetRValue(pixel) != GetGValue(pixel) || GetGValue(pixel) != GetBValue(pixel))
                return true;
        }
    }
    return false;
}

// Once SetClipboardData succeeds the system owns the handle, so callers must not free what they
// pass. Null data just leaves the clipboard empty. ASSERT_TRUE returns from this helper only; the
// calling test runs on after the recorded failure.
void PutOnClipboard(UINT format, HANDLE data) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    if (data)
        ::SetClipboardData(format, data);
    ::CloseClipboard();
}

void PutTextOnClipboard(const std::string& text) {
    // The extra byte is the terminating zero, which is how a reader of CF_TEXT finds the end.
    // Clipboard memory has to be moveable.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    PutOnClipboard(CF_TEXT, block);
}

// Each test gets a new window. The helpers act on it and then pump its messages, so a test can
// look at the outcome on the next line without waiting.
class MainDialog : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests use m_hwnd without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_dialog.Create());
        // A copy, because the dialog's own handle becomes null when its window is destroyed, and
        // ExitDestroysTheWindow still needs the old value to ask about.
        m_hwnd = m_dialog.m_hWnd;
        PumpPending(m_hwnd);
    }

    HWND Item(int id) const { return ::GetDlgItem(m_hwnd, id); }
    std::string Number() const { return WindowText(Item(IDC_NUMBER)); }
    std::string Result() const { return WindowText(Item(IDC_RESULT)); }

    // A zero lParam and a zero high word are what a menu choice sends. The handler has returned
    // before the pump starts; the pump deals with whatever it left in the queue.
    void Command(UINT id) {
        ::SendMessageA(m_hwnd, WM_COMMAND, id, 0);
        PumpPending(m_hwnd);
    }
    // BM_CLICK makes the button go through a press and a release and notify its parent, so the
    // button's own wiring is tested, unlike with Command.
    void Click(int id) {
        ::SendMessageA(Item(id), BM_CLICK, 0, 0);
        PumpPending(m_hwnd);
    }
    // A key as the keyboard delivers it: through the dialog manager, then translated.
    void Key(UINT virtualKey) {
        ::PostMessageA(Item(IDC_NUMBER), WM_KEYDOWN, virtualKey, 1);
        ::PostMessageA(Item(IDC_NUMBER), WM_KEYUP, virtualKey, 0xC0000001);
        // Nothing happens until this pump, since both messages are only posted. In 0xC0000001 bits
        // 30 and 31 say that the key was down and is now going up; the low word is a repeat count
        // of one.
        PumpPending(m_hwnd);
    }
    // Posts finished characters, so no key translation takes part and control characters can be
    // sent directly. The BYTE cast keeps a character above 127 from being sign-extended in wParam.
    void Type(const std::string& text) {
        for (char c : text)
            ::PostMessageA(Item(IDC_NUMBER), WM_CHAR, static_cast<BYTE>(c), 1);
        PumpPending(m_hwnd);
    }
    // Sets the text without any keystroke, so the key filter does not apply and a test can place
    // letters in the field.
    void SetNumber(const char* text) {
        ::SetWindowTextA(Item(IDC_NUMBER), text);
        PumpPending(m_hwnd);
    }
    // The logos that show colour, as a bit set in the order of kLogoIds.
    std::string LitLogos() const {
        // With only the MasterCard logo lit the result is "010000".
        std::string lit;
        for (int id : kLogoIds)
            lit += ShowsColour(Item(id)) ? '1' : '0';
        return lit;
    }
    // The starting point for tests that need something to be undone: one logo lit and a verdict
    // shown. Its assertions end this helper, not the test that calls it.
    void LightVisa() {
        SetNumber("4000 0000 0000 0002");
        Command(ID_MENU_CHECK);
        ASSERT_EQ(LitLogos(), "100000");
        ASSERT_EQ(Result(), "Valid VISA Card");
    }

    CVerinumDlg m_dialog;
    HWND m_hwnd = nullptr;
};

TEST_F(MainDialog, StartsReadyForTyping) {
    EXPECT_EQ(::GetFocus(), Item(IDC_NUMBER));
    EXPECT_EQ(Number(), "");
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(LitLogos(), "000000");
    EXPECT_EQ(WindowText(m_hwnd), " Verinum");

    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(m_hwnd, GWL_STYLE));
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    // WS_EX_APPWINDOW gives the window its taskbar button.
    EXPECT_TRUE(::GetWindowLongPtrA(m_hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

TEST_F(MainDialog, MenuBarHoldsEveryCommand) {
    // Hides the fixture's Item() inside this test, so controls cannot be looked up by that name
    // here.
    struct Item {
        int menu;
        int position;
        UINT id; // 0 for a separator
        const char* text;
    };
    const Item items[] = {
        {0, 0, ID_MENU_EXIT, "&Exit"},           {1, 0, ID_MENU_CUT, "Cu&t"},
        {1, 1, ID_MENU_COPY, "&Copy"},           {1, 2, ID_MENU_PASTE, "&Paste"},
        {1, 3, ID_MENU_CLEAR, "C&lear"},         {2, 0, ID_MENU_CHECK, "&Check Card Now"},
        {3, 0, ID_MENU_ONLINEHELP, "&Online Help"}, {3, 1, 0, ""},
        {3, 2, ID_MENU_ABOUT, "&About"},
    };
    const char* const menus[] = {"&File", "&Edit", "&Action", "&Help"};
    HMENU bar = ::GetMenu(m_hwnd);
    ASSERT_NE(bar, nullptr);
    // Fatal, because the loops below address the four menus by position.
    ASSERT_EQ(::GetMenuItemCount(bar), 4);
    char text[64];
    for (int m = 0; m < 4; ++m) {
        ::GetMenuStringA(bar, static_cast<UINT>(m), text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, menus[m]);
    }
    // Separators count as items: Help has two commands and one separator, hence 3.
    const int expectedCounts[] = {1, 4, 1, 3};
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(bar, m)), expectedCounts[m]) << menus[m];
    for (const Item& item : items) {
        HMENU menu = ::GetSubMenu(bar, item.menu);
        // GetMenuItemID gives 0 for a separator but -1 for a position that does not exist, so a
        // missing item cannot pass for a separator.
        EXPECT_EQ(::GetMenuItemID(menu, item.position), item.id ? item.id : 0u) << item.text;
        ::GetMenuStringA(menu, static_cast<UINT>(item.position), text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, item.text);
    }
}

// One row per number: what goes into the field, the exact text of the result field, and the logos
// as LitLogos writes them.
struct CheckCase {
    const char* number;
    const char* verdict;
    const char* lit; // in the order VISA, MasterCard, AMEX, Diners, Discover, JCB
};

// Several rows turn on the Luhn sum. 4000-0000-0000-0002 gives 8 + 2 = 10 and is valid; ending in
// 3 it gives 11 and is not. 3400000000000000 gives 6 + 4 = 10 yet must fail, because it has 16
// digits where the American Express row has 15. 201400000000000 gives 2 + 1 + 8 = 11 and must
// still pass, so the sum does not decide for Enroute.
const CheckCase kCheckCases[] = {
    {"4000-0000-0000-0002", "Valid VISA Card", "100000"},
    {"5500 0000 0000 0004", "Valid MasterCard", "010000"},
    {"340000000000009", "Valid American Express", "001000"},
    {"30000000000004", "Valid Diners/Carte Blanche", "000100"},
    {"6011000000000004", "Valid Discover Card", "000010"},
    {"3566002020360505", "Valid JCB Card", "000001"},
    {"3400000000000000", "Invalid Card Number", "000000"},
    {"3000000000000004", "Valid Diners/Carte Blanche", "000100"},
    {"4532 2616 1547 6013 542", "Valid VISA Card", "100000"},
    {"2223003122003222", "Valid MasterCard", "010000"},
    // The families without a logo leave every logo grey.
    {"6200000000000005", "Valid UnionPay Card", "000000"},
    {"5067071446391278", "Valid Elo Card", "000000"},
    {"201400000000000", "Valid Enroute Card", "000000"},
    {"4000000000000003", "Invalid Card Number", "000000"},
    {"a000000000000002", "Invalid Card Number", "000000"},
    {"", "Invalid Card Number", "000000"},
};

enum class Route { CheckButton, EnterKey, ActionMenu };

// Runs the whole table once per route, so the three ways to start a check cannot drift apart.
class CheckRoutes : public MainDialog, public ::testing::WithParamInterface<Route> {
protected:
    void RunCheck() {
        switch (GetParam()) {
        case Route::CheckButton:
            Click(IDC_CHECK);
            break;
        case Route::EnterKey:
            // Posted to the number field whatever has the focus; Enter on a focused button has a
            // test of its own.
            Key(VK_RETURN);
            break;
        case Route::ActionMenu:
            Command(ID_MENU_CHECK);
            break;
        }
    }
};

TEST_P(CheckRoutes, ShowVerdictAndLightOnlyTheIssuersLogo) {
    for (const CheckCase& c : kCheckCases) {
        SetNumber(c.number);
        // Proves that the new text put out the previous row's logo, so whatever is lit after the
        // check comes from this row. Without it a leftover logo could be taken for a result.
        ASSERT_EQ(LitLogos(), "000000") << c.number;
        RunCheck();
        EXPECT_EQ(Result(), c.verdict) << c.number;
        EXPECT_EQ(LitLogos(), c.lit) << c.number;
        EXPECT_EQ(Number(), c.number) << "a check leaves the text alone";

        // The same text checked again lights the same logo with the same bitmap.
        std::array<LRESULT, 6> images{};
        // STM_GETIMAGE returns the bitmap's handle. Comparing handles notices a second check that
        // swaps in another copy of the same picture, which LitLogos cannot see.
        for (size_t i = 0; i < kLogoIds.size(); ++i)
            images[i] = ::SendMessageA(Item(kLogoIds[i]), STM_GETIMAGE, IMAGE_BITMAP, 0);
        RunCheck();
        EXPECT_EQ(LitLogos(), c.lit) << c.number;
        for (size_t i = 0; i < kLogoIds.size(); ++i)
            EXPECT_EQ(::SendMessageA(Item(kLogoIds[i]), STM_GETIMAGE, IMAGE_BITMAP, 0), images[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(AllRoutes, CheckRoutes,
                         ::testing::Values(Route::CheckButton, Route::EnterKey, Route::ActionMenu));

// Nineteen digits in groups, as a user types them and as another program offers them.
TEST_F(MainDialog, ChecksNineteenDigitsTypedOrPastedWithSeparators) {
    // These are 23 characters, 19 digits and 4 spaces. They are typed because an edit control's
    // text limit applies to typing but not to SetWindowText, so a limit that is too short shows up
    // here.
    Type("4532 2616 1547 6013 542");
    ASSERT_EQ(Number(), "4532 2616 1547 6013 542");
    Key(VK_RETURN);
    EXPECT_EQ(Result(), "Valid VISA Card");
    EXPECT_EQ(LitLogos(), "100000");

    PutTextOnClipboard("6205-5000-0000-0000-004");
    Click(IDC_PASTE);
    ASSERT_EQ(Number(), "6205-5000-0000-0000-004");
    Command(ID_MENU_CHECK);
    EXPECT_EQ(Result(), "Valid UnionPay Card");
    EXPECT_EQ(LitLogos(), "000000");
}

TEST_F(MainDialog, KeyFilterLetsOnlyDigitsAndSeparatorsIn) {
    Type("12 34-56.78");
    // The tab arrives as a character and meets the filter; Tab as a key, which moves the focus, is
    // tested separately.
    Type("abcXYZ+_/\t");
    Type("\x03\x16\x18\x1a"); // Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z
    EXPECT_EQ(Number(), "12 34-56.78");
    // Backspace is neither digit nor separator and still has to get through: two of them remove
    // the "78".
    Type("\b\b");
    EXPECT_EQ(Number(), "12 34-56.");
}

TEST_F(MainDialog, KeyFilterRejectsEveryOtherPrintableCharacter) {
    // Typed in one go, each character followed by a digit, which shows that the typing itself
    // arrived: whatever else stands in the field got through the filter.
    std::string typed;
    // Of the 95 printable characters 13 are accepted, which leaves 82 to reject. The typed text is
    // therefore 164 characters long, and 82 sevens should arrive.
    for (char c = ' '; c <= '~'; ++c) {
        const bool accepted = (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '.';
        if (!accepted)
            typed += {c, '7'};
    }
    SetNumber("");
    Type(typed);
    const std::string number = Number();
    std::string letIn = number;
    // Removing the sevens cannot hide a leak, since '7' is an accepted character and so never one
    // of those under test.
    letIn.erase(std::remove(letIn.begin(), letIn.end(), '7'), letIn.end());
    EXPECT_EQ(letIn, "") << "characters that reached the number field";
    EXPECT_EQ(number.size() - letIn.size(), typed.size() / 2) << "digits that arrived";
}

// The result field's picture, empty and with verdicts: white around the text and behind it.
TEST_F(MainDialog, ResultFieldIsWhiteAroundAndBehindItsText) {
    const COLORREF white = RGB(255, 255, 255);
    for (const char* number : {"", "4000 0000 0000 0002", "4000000000000003"}) {
        SetNumber(number);
        // The empty number is not checked, because a check would write "Invalid Card Number" and
        // there would be no empty result field to look at.
        if (*number)
            Command(ID_MENU_CHECK);
        WindowPicture picture(Item(IDC_RESULT));
        ASSERT_GT(picture.Width(), 0);
        // The box around what is not white: the text's ink, if any.
        RECT ink{picture.Width(), picture.Height(), 0, 0};
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                if (picture.Pixel(x, y) == white)
                    continue;
                // The box starts inside out, with left and top at the far edges and right and
                // bottom at 0, so the first inked pixel sets all four sides and no ink leaves it
                // empty. Right and bottom are exclusive: a single pixel at (3, 5) gives {3, 5, 4,
                // 6}.
                ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                           std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
            }
        }
        const std::string shown = Result();
        if (shown.empty()) {
            EXPECT_TRUE(::IsRectEmpty(&ink)) << "the empty field is all white";
            continue;
        }
        EXPECT_EQ(picture.Pixel(0, 0), white) << shown;
        EXPECT_EQ(picture.Pixel(picture.Width() - 1, picture.Height() - 1), white) << shown;
        // Letters leave most of their cell blank: that blank must be white, not a band of
        // another colour behind the text.
        int whiteInCell = 0;
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x)
                whiteInCell += picture.Pixel(x, y) == white;
        const int cell = (ink.right - ink.left) * (ink.bottom - ink.top);
        // More than half must be white, written as a product to avoid integer division: a cell of
        // 1000 pixels needs at least 501.
        EXPECT_GT(whiteInCell * 2, cell) << shown << ": " << whiteInCell << " of " << cell;
    }
}

// Keys as the keyboard delivers them to whichever control has the focus, through the
// dialog manager.
TEST_F(MainDialog, TabMovesTheFocusThroughTheFieldAndTheButtonsInWindowOrder) {
    Type("42");
    // The focus starts in the number field, so the list begins with the control after it and ends
    // with the field itself, which closes the circle.
    const int order[] = {IDC_CHECK, IDC_CUT, IDC_COPY, IDC_PASTE, IDC_CLEAR, IDC_NUMBER};
    for (int id : order) {
        SendKey(VK_TAB);
        EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == Item(id); }, 5000, m_hwnd))
            << "Tab to " << id << ", the focus on " << ::GetDlgCtrlID(::GetFocus());
    }
    EXPECT_EQ(Number(), "42") << "Tab is no character of the number";
}

TEST_F(MainDialog, EscapeLeavesTheWindowOpenWhereverTheFocusIs) {
    for (int id : {IDC_NUMBER, IDC_CHECK, IDC_CLEAR}) {
        ::SetFocus(Item(id));
        // The dialog manager turns Escape into IDCANCEL, which closes a dialog by default; this
        // must not happen from the field or from a button.
        SendKey(VK_ESCAPE);
        PumpPending(m_hwnd);
        EXPECT_TRUE(::IsWindowVisible(m_hwnd)) << "Escape on " << id;
        EXPECT_EQ(::GetFocus(), Item(id));
    }
}

TEST_F(MainDialog, EnterChecksInTheFieldAndPressesAFocusedButton) {
    SetNumber("4000 0000 0000 0002");
    SendKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return Result() == "Valid VISA Card"; }, 5000, m_hwnd));

    const struct {
        int button;
        WORD key;
    } presses[] = {{IDC_CHECK, VK_SPACE}, {IDC_CHECK, VK_RETURN}, {IDC_CLEAR, VK_RETURN}};
    for (const auto& press : presses) {
        SetNumber("5500 0000 0000 0004");
        ::SetFocus(Item(press.button));
        SendKey(press.key);
        // Enter on Clear must press Clear and not fall back to a check, which would show "Valid
        // MasterCard". Number and result are tested together, so a half-finished change does not
        // end the wait.
        const char* expected = press.button == IDC_CHECK ? "Valid MasterCard" : "";
        const char* number = press.button == IDC_CHECK ? "5500 0000 0000 0004" : "";
        EXPECT_TRUE(PumpUntil([&] { return Result() == expected && Number() == number; }, 5000,
                              m_hwnd))
            << press.key << " on " << press.button << ": " << Number() << " / " << Result();
        EXPECT_TRUE(::IsWindowVisible(m_hwnd));
    }
}

TEST_F(MainDialog, AltNBringsTheFocusBackToTheNumberField) {
    ::SetFocus(Item(IDC_CLEAR));
    // Alt held: the system delivers the letter as WM_SYSCHAR.
    ::PostMessageA(Item(IDC_CLEAR), WM_SYSCHAR, 'n', 0x20000001);
    // Bit 29 of 0x20000001 marks Alt as held. The dialog manager matches the letter to a control's
    // mnemonic, so this works only while the message loop passes messages through it.
    EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == Item(IDC_NUMBER); }, 5000, m_hwnd));
}

TEST_F(MainDialog, EveryChangeGreysTheLogosAndEmptiesTheResult) {
    // The Paste entry takes this text. It is a valid VISA number, so a grey logo after the paste
    // also shows that pasting does not start a check.
    PutTextOnClipboard("4000000000000002");
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"typing", [&] { Type("1"); }},
        {"deleting",
         [&] {
             ::SendMessageA(Item(IDC_NUMBER), EM_SETSEL, 100, 100);
             // The selection 100, 100 lies beyond the 19 characters and puts the caret at the end.
             // With the caret at the start a backspace would delete nothing, and the logos would
             // rightly stay lit.
             Type("\b");
         }},
        {"Paste", [&] { Command(ID_MENU_PASTE); }},
        {"Clear menu", [&] { Command(ID_MENU_CLEAR); }},
        {"Clear button", [&] { Click(IDC_CLEAR); }},
        {"Cut", [&] { Click(IDC_CUT); }},
    };
    for (const auto& change : changes) {
        // Lights the logo again before every change, so each entry has to put it out itself.
        LightVisa();
        change.make();
        EXPECT_EQ(LitLogos(), "000000") << change.change;
        EXPECT_EQ(Result(), "") << change.change;
    }
}

TEST_F(MainDialog, CopyPutsTheExactTextOnTheClipboard) {
    for (const char* number : {"4000-0000-0000-0002", ""}) {
        // Known text goes in first, so a Copy that does nothing is noticed. This matters most for
        // the empty number, where the clipboard has to end up with an empty text.
        PutTextOnClipboard("something else");
        SetNumber(number);
        Click(IDC_COPY);
        EXPECT_EQ(ClipboardText(), number);
        EXPECT_EQ(Number(), number);
    }
    SetNumber("1234");
    Command(ID_MENU_COPY);
    EXPECT_EQ(ClipboardText(), "1234");
}

TEST_F(MainDialog, CutMovesTheTextToTheClipboard) {
    SetNumber("5500 0000 0000 0004");
    Click(IDC_CUT);
    EXPECT_EQ(ClipboardText(), "5500 0000 0000 0004");
    EXPECT_EQ(Number(), "");
}

TEST_F(MainDialog, PasteReplacesTheWholeTextUnfiltered) {
    SetNumber("4000000000000002");
    ::SendMessageA(Item(IDC_NUMBER), EM_SETSEL, 2, 5);
    // Characters 2 to 4 are selected. An ordinary paste into the selection would give
    // "40abc00000000002"; the program has to replace everything. The letters stay because the
    // filter looks at typing, not at pasted text.
    PutTextOnClipboard("abc");
    Click(IDC_PASTE);
    EXPECT_EQ(Number(), "abc");
    Command(ID_MENU_CHECK);
    EXPECT_EQ(Result(), "Invalid Card Number");
}

// Text from another program in a block with no terminating zero: the field gets its bytes
// and nothing read past its end.
TEST_F(MainDialog, PasteTakesExactlyTheBytesOfABlockWithoutATerminatingZero) {
    const std::string text = "4000-0000-0000-0002";
    BareTextSource source(text);
    ASSERT_TRUE(source.PutOnClipboard());
    Command(ID_MENU_PASTE);
    EXPECT_EQ(Number(), text);
}

// Counts what a source's release object is given back.
class ReleaseCounter : public IUnknown {
public:
    // Follows the COM rules: a refused interface sets the caller's pointer to null, and a granted
    // one carries a reference that the caller must release.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_INVALIDARG;
        *object = IsEqualIID(iid, IID_IUnknown) ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_held); }
    ULONG STDMETHODCALLTYPE Release() override {
        // Counted apart from m_held, because a balance of 0 looks the same whether a loan was
        // returned or never made.
        ++m_released;
        // Nothing is deleted at zero: the counter is a member of the source that lends and lives
        // as long as it does.
        return static_cast<ULONG>(--m_held);
    }

    int Held() const { return m_held; }
    int Released() const { return m_released; }

private:
    int m_held = 0;
    int m_released = 0;
};

// Lends its blocks instead of giving them: each stays the source's, and the taker gives it
// back by releasing the source's release object.
class LendingTextSource : public BareTextSource {
public:
    using BareTextSource::BareTextSource;
    ~LendingTextSource() {
        // The blocks are freed here and nowhere else. A taker that frees one itself breaks the
        // loan and leads to a second free.
        for (HGLOBAL block : m_lent)
            ::GlobalFree(block);
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        const HRESULT result = BareTextSource::GetData(format, medium);
        if (SUCCEEDED(result)) {
            m_lent.push_back(medium->hGlobal);
            // A non-null pUnkForRelease tells ReleaseStgMedium to leave the memory alone and
            // release this object instead. The AddRef that follows is the reference the taker
            // gives back.
            medium->pUnkForRelease = &m_loans;
            m_loans.AddRef();
        }
        return result;
    }

    const std::vector<HGLOBAL>& Lent() const { return m_lent; }
    const ReleaseCounter& Loans() const { return m_loans; }

private:
    std::vector<HGLOBAL> m_lent;
    ReleaseCounter m_loans;
};

TEST_F(MainDialog, PasteFromASourceThatLendsItsBlockLeavesTheBlockAndGivesItBackOnce) {
    const std::string text = "5500 0000 0000 0004";
    LendingTextSource source(text);
    ASSERT_TRUE(source.PutOnClipboard());
    Command(ID_MENU_PASTE);
    EXPECT_EQ(Number(), text);
    ASSERT_EQ(source.Lent().size(), 1u);
    const HGLOBAL block = source.Lent()[0];
    // GlobalSize returns 0 for a block that is gone, so this stops the test before the block is
    // read.
    ASSERT_EQ(::GlobalSize(block), text.size()) << "the source's block was freed";
    EXPECT_EQ(std::string(static_cast<const char*>(::GlobalLock(block)), text.size()), text);
    ::GlobalUnlock(block);
    EXPECT_EQ(source.Loans().Released(), 1);
    EXPECT_EQ(source.Loans().Held(), 0);
}

// A consumer may name every medium it can take; global memory among them is enough.
TEST(CopiedText, IsOfferedToEveryConsumerThatTakesGlobalMemory) {
    const char text[] = "4000-0000-0000-0002";
    // tymed is a set of bits, and the source must look for an overlap. TYMED_HGLOBAL with
    // TYMED_ISTREAM is 1 | 4 = 5, which a test for equality with 1 would refuse.
    const struct {
        DWORD tymed;
        HRESULT offered;
    } cases[] = {
        {TYMED_HGLOBAL, S_OK},
        {TYMED_HGLOBAL | TYMED_ISTREAM, S_OK},
        {TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_ISTORAGE | TYMED_FILE, S_OK},
        {TYMED_ISTREAM, DV_E_FORMATETC},
    };
    // Made with the one reference its creator holds.
    const auto source = ComPtr<COleDataSource>::Adopt(new COleDataSource);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    ASSERT_NE(block, nullptr);
    std::memcpy(::GlobalLock(block), text, sizeof text);
    ::GlobalUnlock(block);
    // One cached block serves every case, so each GetData has to hand out a medium whose release
    // leaves the cached text intact for the next round.
    source->CacheGlobalData(CF_TEXT, block);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tymed);
        FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, c.tymed};
        EXPECT_EQ(source->QueryGetData(&format), c.offered);
        STGMEDIUM medium{};
        ASSERT_EQ(source->GetData(&format, &medium), c.offered);
        if (FAILED(c.offered))
            continue;
        // However many media were asked for, the answer must name the single one used, since
        // ReleaseStgMedium goes by it.
        ASSERT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
        EXPECT_STREQ(static_cast<const char*>(::GlobalLock(medium.hGlobal)), text);
        ::GlobalUnlock(medium.hGlobal);
        ::ReleaseStgMedium(&medium);
    }
}

TEST_F(MainDialog, PasteWithoutTextOnTheClipboardEmptiesTheField) {
    SetNumber("4000000000000002");
    HDC screen = ::GetDC(nullptr);
    // With a bitmap the clipboard is not empty but has no text to offer. The system takes over the
    // bitmap.
    PutOnClipboard(CF_BITMAP, ::CreateCompatibleBitmap(screen, 4, 4));
    ::ReleaseDC(nullptr, screen);
    Command(ID_MENU_PASTE);
    EXPECT_EQ(Number(), "");
}

// Another thread holds the clipboard open, so the program cannot put anything on it.
class ClipboardHeldElsewhere {
public:
    ClipboardHeldElsewhere()
        : m_opened(::CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          m_release(::CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          m_thread(::CreateThread(nullptr, 0, &Hold, this, 0, nullptr)) {
        // Waits until the thread has tried to open the clipboard, so Held() is settled once the
        // constructor returns.
        WaitDispatchingSent(m_opened);
    }
    ~ClipboardHeldElsewhere() {
        ::SetEvent(m_release);
        // The thread works on this object's members, so it has to end before the handles are
        // closed and the object goes away.
        if (!WaitDispatchingSent(m_thread))
            ADD_FAILURE() << "the thread holding the clipboard did not end";
        for (HANDLE handle : {m_thread, m_release, m_opened})
            ::CloseHandle(handle);
    }
    bool Held() const { return m_held; }

private:
    static DWORD WINAPI Hold(void* self) {
        auto* holder = static_cast<ClipboardHeldElsewhere*>(self);
        // The clipboard must be closed by the thread that opened it, so this thread opens it,
        // waits and closes it. The event is set even when opening fails, or the constructor would
        // wait in vain.
        holder->m_held = ::OpenClipboard(nullptr) != FALSE;
        ::SetEvent(holder->m_opened);
        // Released by the test, or let go when the test never gets that far.
        ::WaitForSingleObject(holder->m_release, ScaledTimeout(30000));
        if (holder->m_held)
            ::CloseClipboard();
        return 0;
    }

    // Members are initialised in this order, and m_thread has to stay last: the thread starts at
    // once and uses both events, and an m_held initialised after it could overwrite the thread's
    // answer with false.
    HANDLE m_opened;
    HANDLE m_release;
    bool m_held = false;
    HANDLE m_thread;
};

TEST_F(MainDialog, RefusedClipboardShowsAnErrorAndKeepsTheText) {
    PutTextOnClipboard("before");
    SetNumber("4000000000000002");
    // Must exist before the clicks, because a modal error box keeps a click from returning until
    // something closes it.
    WindowCloser errorBoxes(AfxGetAppName());
    {
        // Lives only inside this block: its destructor lets the clipboard go, which ClipboardText
        // needs further down.
        ClipboardHeldElsewhere holder;
        ASSERT_TRUE(holder.Held());
        Click(IDC_CUT);
        Click(IDC_COPY);
    }
    ASSERT_TRUE(errorBoxes.WaitForCount(2));
    EXPECT_NE(errorBoxes.Seen()[0].find("clipboard"), std::string::npos) << errorBoxes.Seen()[0];
    EXPECT_EQ(Number(), "4000000000000002") << "a failed Cut must keep the number";
    EXPECT_EQ(ClipboardText(), "before");
}

TEST_F(MainDialog, OnlineHelpOpensTheHelpPageMaximisedInTheBrowser) {
    RecordingBrowser browser;
    ShellOpenRecorder shell;
    Command(ID_MENU_ONLINEHELP);
    ASSERT_TRUE(browser.WaitForOpens(1));
    EXPECT_EQ(browser.Log(), std::string(HELP_URL) + "\n");
    ASSERT_EQ(shell.Opens().size(), 1u);
    const ShellOpen& open = shell.Opens()[0];
    EXPECT_EQ(open.owner, nullptr);
    EXPECT_EQ(open.verb, "open");
    EXPECT_EQ(open.file, HELP_URL);
    EXPECT_FALSE(open.hasParameters);
    EXPECT_FALSE(open.hasDirectory);
    EXPECT_EQ(open.show, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(::IsWindow(m_hwnd));
}

TEST_F(MainDialog, ExitDestroysTheWindow) {
    Command(ID_MENU_EXIT);
    // Asks about the saved handle, since the dialog's own is null by now.
    EXPECT_FALSE(::IsWindow(m_hwnd));
    EXPECT_EQ(m_dialog.m_hWnd, nullptr);
}

TEST_F(MainDialog, CanBeMinimisedAndRestored) {
    ::ShowWindow(m_hwnd, SW_MINIMIZE);
    PumpPending(m_hwnd);
    EXPECT_TRUE(::IsIconic(m_hwnd));
    ::ShowWindow(m_hwnd, SW_RESTORE);
    PumpPending(m_hwnd);
    EXPECT_FALSE(::IsIconic(m_hwnd));
    EXPECT_EQ(::SendMessageA(m_hwnd, WM_QUERYDRAGICON, 0, 0),
              reinterpret_cast<LRESULT>(::SendMessageA(m_hwnd, WM_GETICON, ICON_BIG, 0)));
}

TEST_F(MainDialog, LongUseLeavesMemoryAndGdiObjectsFlat) {
    // Under emulation and load the cycles take a while; a check that hangs fails sooner, when
    // one step (some cycles, or a count of what the process holds) outlasts its limit, far
    // longer than the step takes with both cores busy.
    ProgressWatch watch("the long-use cycles", ScaledTimeout(8000));
    constexpr int cyclesPerStep = 20;
    int done = 0;
    // Synchronous, like a user's edit and check, without waiting for each repaint.
    const auto cycle = [&] {
        ::SetWindowTextA(Item(IDC_NUMBER), "4000 0000 0000 0002");
        ::SendMessageA(m_hwnd, WM_COMMAND, ID_MENU_CHECK, 0);
        // The 20 warm-up cycles and the 100 counted ones make six steps, each of which must report
        // within the watch's limit.
        if (++done % cyclesPerStep == 0)
            watch.Progressed();
    };
    // The heap is counted to the byte, so a hundred cycles show what a check keeps: one that
    // keeps 16 bytes, or one GDI object, fails. make bench's soak makes 10,000 cycles.
    constexpr int cycles = 100;
    // A counter that does not work would read the same before and after, and the GDI comparison
    // would pass without testing anything.
    ASSERT_TRUE(GdiCountWorks());
    watch.Progressed();
    // The first checks load and cache what every later one uses.
    for (int i = 0; i < cyclesPerStep; ++i)
        cycle();
    // Taken after the warm-up, so that what is loaded once and kept does not count as growth.
    const SIZE_T heapBefore = HeapBytesInUse();
    const SIZE_T bytesBefore = PrivateBytes();
    const long gdiBefore = LiveGdiObjects();
    watch.Progressed();
    for (int i = 0; i < cycles; ++i)
        cycle();
    // All counted before any failure is reported, which takes memory of its own.
    const long gdiAfter = LiveGdiObjects();
    const SIZE_T heapAfter = HeapBytesInUse();
    const SIZE_T bytesAfter = PrivateBytes();
    // Two objects of slack; one object kept per cycle would add 100.
    EXPECT_LE(gdiAfter, gdiBefore + 2);
    // The limit is 100 * 8 = 800 bytes. Keeping 16 bytes per cycle adds 1600 and fails.
    EXPECT_LT(heapAfter, heapBefore + static_cast<SIZE_T>(cycles) * 8);
    // Memory that is not the heap's, in whole pages.
    EXPECT_LT(bytesAfter, bytesBefore + 256 * 1024);
    // The cycles did not wait for repaints, so the window has to catch up before its picture is
    // read. The checks after it show that the dialog still works.
    PumpPending(m_hwnd);
    EXPECT_EQ(LitLogos(), "100000");
    SetNumber("5500000000000004");
    Command(ID_MENU_CHECK);
    EXPECT_EQ(LitLogos(), "010000");
}

} // namespace
