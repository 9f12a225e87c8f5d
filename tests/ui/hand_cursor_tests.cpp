// The link label's hand pointer, borrowed from the help viewer in the Windows folder once
// per process. Each case runs in a process of its own; the test puts its own stand-in
// module (built beside this program) in the prefix's Windows folder and restores what was
// there afterwards.
#include "controls/CLinkLabel.h"
#include "platform/CDialog.h"
#include "tests/ui/TestHosts.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string BesideThisProgram(const char* name) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of("\\/") + 1);
    return folder + name;
}

std::string WindowsFolderFile(const char* name) {
    char folder[MAX_PATH] = {};
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

// Puts a module (or nothing) where the label looks for the help viewer, for the life of the
// object. Whatever was there is kept aside under a fixed name, so that a run that died
// half-way is put right by the next one.
class HelpViewer {
public:
    explicit HelpViewer(const char* standIn) {
        if (::GetFileAttributesA(m_saved.c_str()) == INVALID_FILE_ATTRIBUTES)
            ::MoveFileA(m_path.c_str(), m_saved.c_str());
        Use(standIn);
    }
    ~HelpViewer() {
        ::DeleteFileA(m_path.c_str());
        ::MoveFileA(m_saved.c_str(), m_path.c_str());
    }
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // A stand-in module built beside this program, or null for none at all.
    void Use(const char* standIn) {
        ::DeleteFileA(m_path.c_str());
        if (standIn) {
            ASSERT_TRUE(::CopyFileA(BesideThisProgram(standIn).c_str(), m_path.c_str(), FALSE));
        }
        ASSERT_EQ(standIn != nullptr,
                  ::GetFileAttributesA(m_path.c_str()) != INVALID_FILE_ATTRIBUTES);
    }

private:
    std::string m_path = WindowsFolderFile("winhlp32.exe");
    std::string m_saved = WindowsFolderFile("winhlp32.exe.verinum-saved");
};

constexpr char kWithCursor[] = "helpviewer_with_cursor.dll";
constexpr char kWithoutCursor[] = "helpviewer_without_cursor.dll";

// What a cursor looks like: its hot spot and the bits of its mask.
struct Shape {
    DWORD hotX = 0;
    DWORD hotY = 0;
    std::vector<BYTE> mask;
    bool operator==(const Shape& other) const {
        return hotX == other.hotX && hotY == other.hotY && mask == other.mask;
    }
};

Shape ShapeOf(HCURSOR cursor) {
    Shape shape;
    ICONINFO info{};
    if (!::GetIconInfo(cursor, &info))
        return shape;
    shape.hotX = info.xHotspot;
    shape.hotY = info.yHotspot;
    BITMAP bitmap{};
    ::GetObjectA(info.hbmMask, sizeof(bitmap), &bitmap);
    shape.mask.resize(static_cast<size_t>(bitmap.bmWidthBytes) * bitmap.bmHeight);
    ::GetBitmapBits(info.hbmMask, static_cast<LONG>(shape.mask.size()), shape.mask.data());
    ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    return shape;
}

// The stand-in's cursor 106 as the test reads it straight from the built module.
Shape StandInHand() {
    HMODULE module =
        ::LoadLibraryExA(BesideThisProgram(kWithCursor).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HCURSOR cursor = ::LoadCursorA(module, MAKEINTRESOURCEA(106));
    Shape shape = ShapeOf(cursor);
    ::FreeLibrary(module);
    return shape;
}

class LinkHost : public CDialog {
public:
    LinkHost() : CDialog(IDD_LINK_HOST) {}
};

class HandCursor : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Create()); }

    // Offers the label the pointer as the system would; the label's answer, and the cursor
    // now current (the test sets a cross first, which stays when the label declines).
    std::pair<LRESULT, HCURSOR> Hover(CLinkLabel& label) {
        ::SetCursor(m_cross);
        const HWND hwnd = label.GetSafeHwnd();
        const LRESULT answer = ::SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                                              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return {answer, ::GetCursor()};
    }

    LinkHost m_host;
    const HCURSOR m_cross = ::LoadCursorA(nullptr, IDC_CROSS);
};

TEST_F(HandCursor, ComesFromTheHelpViewerOncePerProcess) {
    HelpViewer viewer(kWithCursor);
    CLinkLabel first("https://links.example/1");
    ASSERT_TRUE(first.SubclassDlgItem(IDC_LINK_LEFT, &m_host));
    const auto [answer, hand] = Hover(first);
    EXPECT_EQ(TRUE, answer);
    ASSERT_NE(m_cross, hand);
    EXPECT_TRUE(ShapeOf(hand) == StandInHand());

    // Kept for the process: a label made after the module went away still has it.
    viewer.Use(nullptr);
    CLinkLabel second("https://links.example/2");
    ASSERT_TRUE(second.SubclassDlgItem(IDC_LINK_CENTER, &m_host));
    const auto [secondAnswer, secondHand] = Hover(second);
    EXPECT_EQ(TRUE, secondAnswer);
    EXPECT_EQ(hand, secondHand);
}

TEST_F(HandCursor, NoneWithoutTheHelpViewer) {
    HelpViewer viewer(nullptr);
    CLinkLabel first("https://links.example/1");
    ASSERT_TRUE(first.SubclassDlgItem(IDC_LINK_LEFT, &m_host));
    EXPECT_EQ(std::make_pair(LRESULT{FALSE}, m_cross), Hover(first));

    // Not tried again in this process, even for a later label.
    viewer.Use(kWithCursor);
    CLinkLabel second("https://links.example/2");
    ASSERT_TRUE(second.SubclassDlgItem(IDC_LINK_CENTER, &m_host));
    EXPECT_EQ(std::make_pair(LRESULT{FALSE}, m_cross), Hover(second));
}

TEST_F(HandCursor, NoneWithoutCursor106) {
    HelpViewer viewer(kWithoutCursor);
    CLinkLabel label("https://links.example/1");
    ASSERT_TRUE(label.SubclassDlgItem(IDC_LINK_LEFT, &m_host));
    EXPECT_EQ(std::make_pair(LRESULT{FALSE}, m_cross), Hover(label));
}

} // namespace
