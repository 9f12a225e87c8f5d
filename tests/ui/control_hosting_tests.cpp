// ActiveX controls hosted by the platform: dialog items written with a class id, controls
// created by a window object, and automation calls into them. Fake controls stand in for a
// class of the tests' own, so what the container does to a control can be read back.
#include "platform/AfxOle.h"
#include "platform/CDialog.h"
#include "platform/COleControlSite.h"
#include "platform/ComPtr.h"
#include "tests/ui/HostingDialog.h"
#include "tests/ui/support/ClassOverride.h"
#include "tests/ui/support/FakeControl.h"
#include "tests/ui/support/UiTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The class that HostingDialog.rc names {5A1F3E2B-7C44-4F0B-9E61-2D8B0C7A9F11}, and its
// neighbour that no one registers.
const CLSID kFakeClass = {0x5a1f3e2b, 0x7c44, 0x4f0b, {0x9e, 0x61, 0x2d, 0x8b, 0x0c, 0x7a, 0x9f, 0x11}};
const CLSID kMissingClass = {0x5a1f3e2b, 0x7c44, 0x4f0b, {0x9e, 0x61, 0x2d, 0x8b, 0x0c, 0x7a, 0x9f, 0x12}};

// Binds one hosted item in its data exchange, as the main dialog binds its banner.
class HostingDialog : public CDialog {
public:
    HostingDialog() : CDialog(IDD_HOSTING) {}
    CWnd m_middle;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_HOSTING_MIDDLE, m_middle);
    }
};

RECT WindowRectIn(HWND parent, HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT ClientRectOf(HWND window) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    return rect;
}

// Rectangles compare as text, which also reads well in a failure.
std::string Text(const RECT& r) {
    return '(' + std::to_string(r.left) + ',' + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + ',' + std::to_string(r.bottom) + ')';
}

class ControlHosting : public ::testing::Test {
protected:
    // Before any fixture exists: each registers its class with COM as it is made.
    static void SetUpTestSuite() {
        AfxOleInit();
        AfxEnableControlContainer();
    }
    void SetUp() override { ASSERT_TRUE(m_fakeClass.Registered()); }

    // The fake made for a hosted window, or null.
    FakeControl* FakeIn(HWND window) const {
        for (const auto& fake : m_fakes) {
            if (fake->ActivatedIn() == window && window)
                return fake.get();
        }
        return nullptr;
    }

    // A plain top-level window to create controls in, left hidden: Wine takes a moment over
    // every visible top-level window that goes.
    HWND MakeParent() {
        m_parent.SubclassWindow(::CreateWindowExA(0, "STATIC", "Parent", WS_POPUP,
                                                  0, 0, 300, 200, nullptr, nullptr, nullptr,
                                                  nullptr));
        return m_parent.GetSafeHwnd();
    }

    // Declared before the windows, so that every control is closed before its fake goes.
    HRESULT m_invokeResult = S_OK;
    bool m_makesControls = true; // or plain objects without IOleObject
    std::vector<std::unique_ptr<FakeControl>> m_fakes;
    ClassOverride m_fakeClass{kFakeClass, [this](REFIID iid, void** object) {
                                  if (!m_makesControls) {
                                      ComPtr<IStream> stream;
                                      ::CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive());
                                      return stream->QueryInterface(iid, object);
                                  }
                                  m_fakes.push_back(std::make_unique<FakeControl>(m_invokeResult));
                                  return m_fakes.back()->QueryInterface(iid, object);
                              }};
    CWnd m_parent;
};

TEST_F(ControlHosting, ItemsBecomeControlsInTheirPlaceInTheTabOrder) {
    HostingDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND hwnd = dialog.GetSafeHwnd();

    // The item whose class no one registers is left out; the rest keep template order.
    std::vector<int> order;
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        order.push_back(::GetDlgCtrlID(child));
    EXPECT_EQ(order, (std::vector<int>{IDC_HOSTING_LEADING, IDC_HOSTING_BUTTON, -1,
                                       IDC_HOSTING_MIDDLE, -1, IDC_HOSTING_TRAILING,
                                       IDC_HOSTING_LAST}));
    EXPECT_EQ(::GetDlgItem(hwnd, IDC_HOSTING_MISSING), nullptr);
    EXPECT_EQ(m_fakes.size(), 3u);

    const struct {
        int id;
        RECT dialogUnits;
    } items[] = {
        {IDC_HOSTING_LEADING, {5, 5, 45, 25}},
        {IDC_HOSTING_MIDDLE, {50, 30, 110, 55}},
        {IDC_HOSTING_TRAILING, {90, 60, 120, 70}},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.id);
        const HWND window = ::GetDlgItem(hwnd, item.id);
        ASSERT_NE(window, nullptr);
        RECT expected = item.dialogUnits;
        ::MapDialogRect(hwnd, &expected);
        EXPECT_EQ(Text(WindowRectIn(hwnd, window)), Text(expected));
        const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_STYLE);
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), WS_CHILD | WS_VISIBLE | WS_TABSTOP);

        // Activated in place in its own window, over the whole of it, with a site.
        FakeControl* fake = FakeIn(window);
        ASSERT_NE(fake, nullptr);
        EXPECT_EQ(Text(fake->ActivatedAt()), Text(ClientRectOf(window)));
        EXPECT_NE(fake->ClientSite(), nullptr);
        EXPECT_EQ(COleControlSite::ControlOf(window), fake->Identity());
    }
}

TEST_F(ControlHosting, DataExchangeBindsAHostedControl) {
    HostingDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND middle = ::GetDlgItem(dialog.GetSafeHwnd(), IDC_HOSTING_MIDDLE);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(dialog.m_middle.GetSafeHwnd(), middle);
    FakeControl* fake = FakeIn(middle);
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(dialog.m_middle.GetControlUnknown(), fake->Identity());
}

TEST_F(ControlHosting, ClosingTheDialogClosesAndReleasesEveryControl) {
    {
        HostingDialog dialog;
        ASSERT_TRUE(dialog.Create());
        ASSERT_EQ(m_fakes.size(), 3u);
        for (const auto& fake : m_fakes)
            EXPECT_GT(fake->References(), 0);
        dialog.DestroyWindow();
        EXPECT_EQ(dialog.m_middle.GetControlUnknown(), nullptr);
    }
    for (const auto& fake : m_fakes) {
        EXPECT_TRUE(fake->Closed());
        EXPECT_EQ(fake->ClientSite(), nullptr);
        EXPECT_EQ(fake->References(), 0);
    }
}

TEST_F(ControlHosting, CreateControlMakesAChildWindowWithTheControl) {
    const HWND parent = MakeParent();
    const RECT rect{10, 20, 110, 70};
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kFakeClass, "", WS_CHILD | WS_VISIBLE, rect, &m_parent, 77));
    EXPECT_EQ(::GetDlgItem(parent, 77), control.GetSafeHwnd());
    EXPECT_EQ(Text(WindowRectIn(parent, control.GetSafeHwnd())), Text(rect));
    ASSERT_EQ(m_fakes.size(), 1u);
    EXPECT_EQ(control.GetControlUnknown(), m_fakes[0]->Identity());
    EXPECT_EQ(m_fakes[0]->ActivatedIn(), control.GetSafeHwnd());
}

TEST_F(ControlHosting, CreateControlThatFailsLeavesNoWindow) {
    const HWND parent = MakeParent();
    const RECT rect{0, 0, 50, 50};
    CWnd bound;
    ASSERT_TRUE(bound.CreateControl(kFakeClass, "", WS_CHILD, rect, &m_parent, 78));

    const struct {
        const char* why;
        const CLSID& classId;
        CWnd* parent;
        CWnd* wrapper;
        bool makesControls;
    } cases[] = {
        {"class registered by no one", kMissingClass, &m_parent, nullptr, true},
        {"an object that is no control (no IOleObject)", kFakeClass, &m_parent, nullptr, false},
        {"no parent window", kFakeClass, nullptr, nullptr, true},
        {"wrapper already has a window", kFakeClass, &m_parent, &bound, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_makesControls = c.makesControls;
        CWnd fresh;
        CWnd& wrapper = c.wrapper ? *c.wrapper : fresh;
        const HWND before = wrapper.GetSafeHwnd();
        EXPECT_FALSE(wrapper.CreateControl(c.classId, "", WS_CHILD, rect, c.parent, 79));
        EXPECT_EQ(wrapper.GetSafeHwnd(), before);
        EXPECT_EQ(::GetDlgItem(parent, 79), nullptr);
    }
    // Only the bound control's fake is still in use.
    for (size_t i = 1; i < m_fakes.size(); ++i)
        EXPECT_EQ(m_fakes[i]->References(), 0);
}

TEST_F(ControlHosting, GetControlUnknownIsNullWithoutAHostedControl) {
    const HWND parent = MakeParent();
    CWnd unbound;
    EXPECT_EQ(unbound.GetControlUnknown(), nullptr);

    CWnd plain;
    plain.SubclassWindow(::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent,
                                           nullptr, nullptr, nullptr));
    ASSERT_NE(plain.GetSafeHwnd(), nullptr);
    EXPECT_EQ(plain.GetControlUnknown(), nullptr);

    CWnd destroyed;
    ASSERT_TRUE(destroyed.CreateControl(kFakeClass, "", WS_CHILD, RECT{0, 0, 9, 9}, &m_parent, 80));
    destroyed.DestroyWindow();
    EXPECT_EQ(destroyed.GetControlUnknown(), nullptr);
}

TEST_F(ControlHosting, InvokeHelperPassesTextAsBstrAndVariantsByReference) {
    MakeParent();
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kFakeClass, "", WS_CHILD, RECT{0, 0, 9, 9}, &m_parent, 81));
    VARIANT number;
    ::VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 7;
    VARIANT empty;
    ::VariantInit(&empty);
    static const BYTE params[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT;
    const char text[] = "caf\xE9 1";
    control.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr, params, text, &number, &empty);

    ASSERT_EQ(m_fakes[0]->Calls().size(), 1u);
    const FakeControl::Call& call = m_fakes[0]->Calls()[0];
    EXPECT_EQ(call.id, 104);
    EXPECT_EQ(call.flags, DISPATCH_METHOD);
    ASSERT_EQ(call.arguments.size(), 3u);
    // The single-byte text, read in the system code page.
    wchar_t wide[16] = {};
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 16);
    EXPECT_EQ(call.arguments[0].type, VT_BSTR);
    EXPECT_EQ(call.arguments[0].text, std::wstring(wide));
    EXPECT_EQ(call.arguments[1].type, VT_BYREF | VT_VARIANT);
    EXPECT_EQ(call.arguments[1].reference, &number);
    EXPECT_EQ(call.arguments[1].referencedType, VT_I4);
    EXPECT_EQ(call.arguments[2].type, VT_BYREF | VT_VARIANT);
    EXPECT_EQ(call.arguments[2].reference, &empty);
    EXPECT_EQ(call.arguments[2].referencedType, VT_EMPTY);
}

TEST_F(ControlHosting, InvokeHelperMakesNoCallItCannotDescribe) {
    MakeParent();
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kFakeClass, "", WS_CHILD, RECT{0, 0, 9, 9}, &m_parent, 82));
    static const BYTE unknownCode[] = "\x03"; // a VT_I4 by value: not a code the program uses
    control.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr, unknownCode, 5);
    static const BYTE noParams[] = "";
    VARIANT result;
    ::VariantInit(&result);
    control.InvokeHelper(104, DISPATCH_PROPERTYGET, VT_BSTR, &result, noParams);
    EXPECT_TRUE(m_fakes[0]->Calls().empty());
}

TEST_F(ControlHosting, ACallTheControlTurnsDownEndsQuietly) {
    m_invokeResult = DISP_E_EXCEPTION;
    MakeParent();
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kFakeClass, "", WS_CHILD, RECT{0, 0, 9, 9}, &m_parent, 83));
    static const BYTE params[] = VTS_BSTR;
    control.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr, params, "x");
    control.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr, params, "y");
    ASSERT_EQ(m_fakes[0]->Calls().size(), 2u);
    EXPECT_EQ(m_fakes[0]->Calls()[1].arguments[0].text, L"y");
}

} // namespace
