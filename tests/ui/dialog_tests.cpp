// The platform's dialogs: templates taken apart and built again, and what happens when a
// dialog's initialisation or one of its command handlers throws.
#include "platform/CDialog.h"
#include "platform/CWinApp.h"
#include "platform/DialogTemplate.h"
#include "res/resource.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A dialog template written word by word, as a resource compiler lays it out.
class TemplateImage {
public:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Text(const wchar_t* text) {
        for (; *text; ++text)
            Word(static_cast<WORD>(*text));
        Word(0);
    }
    void AlignToDword() {
        if (m_words.size() % 2)
            Word(0);
    }
    const BYTE* Data() const { return reinterpret_cast<const BYTE*>(m_words.data()); }
    size_t Size() const { return m_words.size() * sizeof(WORD); }

private:
    std::vector<WORD> m_words;
};

const wchar_t kHostedClass[] = L"{5A1F3E2B-7C44-4F0B-9E61-2D8B0C7A9F11}";
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;
constexpr int kItemWithData = 10;
constexpr int kHostedItem = 11;
constexpr int kItemAfter = 12;

struct DataCase {
    const char* name;
    bool extended;
    std::vector<WORD> creationData;
};

void PrintTo(const DataCase& data, std::ostream* out) {
    *out << data.name;
}

// Three items: a button that carries creation data, an ActiveX item, a label.
TemplateImage DialogWithCreationData(const DataCase& data) {
    TemplateImage image;
    const DWORD style = WS_POPUP | WS_CAPTION;
    if (data.extended) {
        image.Word(1);
        image.Word(0xFFFF);
        image.Dword(0); // help id
        image.Dword(0); // extended style
        image.Dword(style);
    } else {
        image.Dword(style);
        image.Dword(0);
    }
    image.Word(3);
    for (short value : {0, 0, 120, 60})
        image.Word(static_cast<WORD>(value));
    image.Word(0); // no menu
    image.Word(0); // the dialog class
    image.Text(L"Template");

    const auto item = [&](DWORD itemStyle, short y, int id) {
        image.AlignToDword();
        if (data.extended) {
            image.Dword(0); // help id
            image.Dword(0); // extended style
            image.Dword(itemStyle);
        } else {
            image.Dword(itemStyle);
            image.Dword(0);
        }
        for (short value : {short{5}, y, short{60}, short{12}})
            image.Word(static_cast<WORD>(value));
        if (data.extended)
            image.Dword(static_cast<DWORD>(id));
        else
            image.Word(static_cast<WORD>(id));
    };
    const auto ordinalClass = [&](WORD atom) {
        image.Word(0xFFFF);
        image.Word(atom);
    };

    item(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 5, kItemWithData);
    ordinalClass(kButtonClass);
    image.Text(L"Carries data");
    // The count of the bytes that follow it, in both kinds of template: so resource
    // compilers write it, and so the dialog manager reads it.
    image.Word(static_cast<WORD>(data.creationData.size() * sizeof(WORD)));
    for (WORD word : data.creationData)
        image.Word(word);

    item(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, kHostedItem);
    image.Text(kHostedClass);
    image.Word(0); // no text
    image.Word(0); // no creation data

    item(WS_CHILD | WS_VISIBLE, 35, kItemAfter);
    ordinalClass(kStaticClass);
    image.Text(L"After the data");
    image.Word(0);
    return image;
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

class CreationData : public ::testing::TestWithParam<DataCase> {};

TEST_P(CreationData, IsSkippedAsTheDialogManagerSkipsIt) {
    const TemplateImage image = DialogWithCreationData(GetParam());
    DialogTemplate parsed;
    ASSERT_TRUE(parsed.Parse(image.Data(), image.Size()));

    ASSERT_EQ(1u, parsed.HostedItems().size());
    const HostedItem& hosted = parsed.HostedItems()[0];
    EXPECT_EQ(kHostedItem, hosted.id);
    EXPECT_EQ(kHostedClass, hosted.classId);
    EXPECT_EQ(1, hosted.itemsBefore);
    EXPECT_EQ(20, hosted.dialogUnits.top);

    // The items left to the dialog manager come out whole, the data included.
    const HWND dialog = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), parsed.Get(),
                                                     nullptr, &PlainDialogProc, 0);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Carries data", WindowText(::GetDlgItem(dialog, kItemWithData)));
    EXPECT_EQ(nullptr, ::GetDlgItem(dialog, kHostedItem));
    EXPECT_EQ("After the data", WindowText(::GetDlgItem(dialog, kItemAfter)));
    ::DestroyWindow(dialog);
}

// One word of data and two put the next item on either side of a DWORD boundary, so that
// a count read two bytes off is caught whichever way it errs.
INSTANTIATE_TEST_SUITE_P(BothKindsOfTemplate, CreationData,
                         ::testing::Values(DataCase{"ClassicOneWord", false, {0xAAAA}},
                                           DataCase{"ClassicTwoWords", false, {0xAAAA, 0xBBBB}},
                                           DataCase{"ExtendedOneWord", true, {0xAAAA}},
                                           DataCase{"ExtendedTwoWords", true, {0xAAAA, 0xBBBB}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A dialog that fails in the given way as it is initialised, or each time it runs its one
// command.
class FailingDialog : public CDialog {
public:
    static constexpr UINT kCommand = 0x4242;

    FailingDialog(std::function<void()> failOnInit, std::function<void()> failOnCommand)
        : CDialog(IDD_ABOUTBOX), m_failOnInit(std::move(failOnInit)),
          m_failOnCommand(std::move(failOnCommand)) {}

    int commandsRun = 0;

protected:
    BOOL OnInitDialog() override {
        if (m_failOnInit)
            m_failOnInit();
        return TRUE;
    }
    void OnFailingCommand() {
        ++commandsRun;
        m_failOnCommand();
    }

    DECLARE_MESSAGE_MAP()

private:
    std::function<void()> m_failOnInit;
    std::function<void()> m_failOnCommand;
};

BEGIN_MESSAGE_MAP(FailingDialog, CDialog)
ON_COMMAND(FailingDialog::kCommand, OnFailingCommand)
END_MESSAGE_MAP()

struct Failure {
    const char* name;
    std::function<void()> fail;
    const char* shown;
};

const Failure kFailures[] = {
    {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory."},
    {"a library's exception", [] { throw std::runtime_error("bad state"); },
     "An unexpected error stopped this command."},
    {"not even an exception class", [] { throw 42; }, "An unexpected error stopped this command."},
};

TEST(DialogInitialisation, AnExceptionIsShownInAnErrorBoxAndKeptFromTheDialogManager) {
    for (const Failure& failure : kFailures) {
        WindowCloser errorBoxes(AfxGetAppName());
        FailingDialog dialog(failure.fail, nullptr);
        EXPECT_TRUE(dialog.Create()) << failure.name;
        ASSERT_TRUE(errorBoxes.WaitForCount(1)) << failure.name;
        EXPECT_EQ(failure.shown, errorBoxes.Seen()[0]) << failure.name;
    }
}

// A command arrives as the program's loop dispatches it, through the system's frames, which
// no exception may cross: on i686 that would end the program.
TEST(DialogCommand, AnExceptionIsShownInAnErrorBoxAndTheDialogRunsOn) {
    for (const Failure& failure : kFailures) {
        WindowCloser errorBoxes(AfxGetAppName());
        FailingDialog dialog(nullptr, failure.fail);
        ASSERT_TRUE(dialog.Create()) << failure.name;
        for (size_t times = 1; times <= 2; ++times) {
            ::PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, FailingDialog::kCommand, 0);
            ASSERT_TRUE(errorBoxes.WaitForCount(times)) << failure.name;
            EXPECT_EQ(failure.shown, errorBoxes.Seen().back()) << failure.name;
        }
        EXPECT_EQ(2, dialog.commandsRun) << failure.name;
        EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd())) << failure.name;
    }
}

} // namespace
