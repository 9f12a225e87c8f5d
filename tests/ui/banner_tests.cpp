// The banner: the WebBrowser control in the real main dialog from the real resources, its
// start-up, the plain panel in place of a page that cannot be had, and the dialog's life
// without it. Wine's browser control has no HTML engine here: it draws nothing and ends no
// load well, so the tests read the control's COM state and events, and a load that succeeds
// is told to the dialog's event sink as the control would tell it.
#include "app/CVerinumDlg.h"
#include "app/WebAddresses.h"
#include "platform/AfxOle.h"
#include "platform/Bstr.h"
#include "platform/ComPtr.h"
#include "res/resource.h"
#include "tests/ui/support/ClassOverride.h"
#include "tests/ui/support/FakeControl.h"
#include "tests/ui/support/FreeWatch.h"
#include "tests/ui/support/NavigationLog.h"
#include "tests/ui/support/UiTest.h"
#include "web/CWebBrowser2.h"
#include "web/CWebCtrlInterFace.h"
#include "web/InitBanner.h"

#include <exdisp.h>
#include <exdispid.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::wstring kBannerUrl(BANNER_URL, BANNER_URL + sizeof(BANNER_URL) - 1);

// A page load ends once the name lookup of the reserved .example host fails.
constexpr DWORD kLoadTimeoutMs = 30000;

// The count as AddRef reports it, with the probe's own reference given back.
ULONG CountOf(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

ComPtr<IUnknown> IdentityOf(IUnknown* object) {
    ComPtr<IUnknown> identity;
    if (object)
        object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Receive()));
    return identity;
}

ComPtr<IOleClientSite> ClientSiteOf(IUnknown* control) {
    ComPtr<IOleClientSite> site;
    if (auto object = IdentityOf(control).As<IOleObject>(IID_IOleObject))
        object->GetClientSite(site.Receive());
    return site;
}

bool IsHostObject(IOleClientSite* site) {
    return dynamic_cast<CWebCtrlInterFace*>(site) != nullptr;
}

std::wstring LocationOf(IUnknown* control) {
    auto browser = IdentityOf(control).As<IWebBrowser2>(IID_IWebBrowser2);
    BSTR location = nullptr;
    if (browser)
        browser->get_LocationURL(&location);
    const UniqueBstr owned(location);
    return owned ? std::wstring(owned.get(), ::SysStringLen(owned.get())) : L"";
}

ComPtr<IUnknown> NewRealBrowser() {
    ComPtr<IUnknown> browser;
    ::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                       reinterpret_cast<void**>(browser.Receive()));
    return browser;
}

ComPtr<IConnectionPoint> LoadEventsOf(IUnknown* control) {
    ComPtr<IConnectionPoint> point;
    if (auto points =
            IdentityOf(control).As<IConnectionPointContainer>(IID_IConnectionPointContainer))
        points->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Receive());
    return point;
}

// The sinks connected to the control's events, as its connection point lists them. Wine's
// list hands them out without a reference for the caller, so each gets one of the test's.
std::vector<ComPtr<IUnknown>> SinksOf(IUnknown* control) {
    std::vector<ComPtr<IUnknown>> sinks;
    ComPtr<IEnumConnections> connections;
    if (auto point = LoadEventsOf(control))
        point->EnumConnections(connections.Receive());
    CONNECTDATA connection{};
    while (connections && connections->Next(1, &connection, nullptr) == S_OK) {
        connection.pUnk->AddRef();
        sinks.push_back(ComPtr<IUnknown>::Adopt(connection.pUnk));
    }
    return sinks;
}

// The control's end of each load, told to a sink as the control tells it: NavigateError
// (browser, address, frame name, status, cancel), NavigateComplete2 and DocumentComplete
// (browser, address). Returns what the sink left in NavigateError's cancel flag.
VARIANT_BOOL TellLoadEnd(IDispatch* sink, DISPID event, IDispatch* browser,
                         const std::wstring& address) {
    const UniqueBstr text(::SysAllocStringLen(address.data(), static_cast<UINT>(address.size())));
    VARIANT url{};
    url.vt = VT_BSTR;
    url.bstrVal = text.get();
    VARIANT frameName{}; // VT_EMPTY: the browser's own window
    VARIANT status{};
    status.vt = VT_I4;
    status.lVal = INET_E_RESOURCE_NOT_FOUND;
    VARIANT_BOOL cancel = VARIANT_FALSE;

    const auto reference = [](VARIANT* value) {
        VARIANT argument{};
        argument.vt = VT_BYREF | VT_VARIANT;
        argument.pvarVal = value;
        return argument;
    };
    VARIANT pointer{};
    pointer.vt = VT_DISPATCH;
    pointer.pdispVal = browser;
    VARIANT cancelFlag{};
    cancelFlag.vt = VT_BYREF | VT_BOOL;
    cancelFlag.pboolVal = &cancel;

    // Last first, as automation passes them.
    std::vector<VARIANT> arguments;
    if (event == DISPID_NAVIGATEERROR)
        arguments = {cancelFlag, reference(&status), reference(&frameName), reference(&url),
                     pointer};
    else
        arguments = {reference(&url), pointer};
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    EXPECT_EQ(sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                           nullptr, nullptr),
              S_OK);
    return cancel;
}

// A real WebBrowser control, made and listened to before the dialog asks for one, so that
// every navigation is heard from the start; the dialog gets this one when it creates the
// class.
struct HeardBrowser {
    ComPtr<IUnknown> control = NewRealBrowser();
    NavigationLog log{control.Get()};
    ClassOverride classOverride{CLSID_WebBrowser, [this](REFIID iid, void** object) {
                                    return control->QueryInterface(iid, object);
                                }};

    // The sinks connected to the control besides the test's own log.
    std::vector<ComPtr<IUnknown>> OtherSinks() {
        std::vector<ComPtr<IUnknown>> others;
        const auto logIdentity = IdentityOf(static_cast<IDispatch*>(&log));
        for (auto& sink : SinksOf(control.Get())) {
            if (IdentityOf(sink.Get()).Get() != logIdentity.Get())
                others.push_back(sink);
        }
        return others;
    }
};

class Banner : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AfxOleInit());
        AfxEnableControlContainer();
    }

    // Opens the main dialog; its banner control comes from whatever stands in for the class.
    void OpenDialog() {
        m_dialog = std::make_unique<CVerinumDlg>();
        ASSERT_TRUE(m_dialog->Create());
        m_hwnd = m_dialog->GetSafeHwnd();
        PumpPending(m_hwnd);
    }

    HWND Item(int id) const { return ::GetDlgItem(m_hwnd, id); }
    void Command(UINT id) {
        ::SendMessageA(m_hwnd, WM_COMMAND, id, 0);
        PumpPending(m_hwnd);
    }

    // Whether every pixel of the banner's area, as the screen shows it, is in the dialog's
    // face colour: the plain panel.
    bool BannerAreaIsPlainFace() {
        RECT area{};
        ::GetWindowRect(Item(IDC_BANNER), &area);
        ::MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&area), 2);
        const WindowPicture picture(m_hwnd);
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (picture.Pixel(x, y) != face)
                    return false;
            }
        }
        return true;
    }

    // The dialog finished its start-up and its own controls work: a check, then the number
    // through the clipboard and back.
    void ExpectTheDialogWorks() {
        EXPECT_TRUE(::IsWindowVisible(m_hwnd));
        EXPECT_EQ(::GetFocus(), Item(IDC_NUMBER));
        const char number[] = "4000 0000 0000 0002";
        ::SetWindowTextA(Item(IDC_NUMBER), number);
        Command(ID_MENU_CHECK);
        EXPECT_EQ(WindowText(Item(IDC_RESULT)), "Valid VISA Card");
        Command(ID_MENU_COPY);
        Command(ID_MENU_CLEAR);
        EXPECT_EQ(WindowText(Item(IDC_NUMBER)), "");
        Command(ID_MENU_PASTE);
        EXPECT_EQ(WindowText(Item(IDC_NUMBER)), number);
    }

    // Declared before the dialog, so that no fake goes while its control is in use.
    std::vector<std::unique_ptr<FakeControl>> m_fakes;
    std::unique_ptr<CVerinumDlg> m_dialog;
    HWND m_hwnd = nullptr;
};

TEST_F(Banner, TheBrowserIsHostedInItsPlaceAndBound) {
    HeardBrowser browser;
    ASSERT_TRUE(browser.log.Listening());
    OpenDialog();

    const HWND banner = Item(IDC_BANNER);
    ASSERT_NE(banner, nullptr);
    RECT expected{159, 103, 159 + 36, 103 + 14};
    ::MapDialogRect(m_hwnd, &expected);
    RECT actual{};
    ::GetWindowRect(banner, &actual);
    ::MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_TRUE(::EqualRect(&actual, &expected));
    // Shown or not as its page could be had: see the panel's tests.
    // Out of the tab order: Tab never stops in a banner.
    EXPECT_EQ(::GetWindowLongPtrA(banner, GWL_STYLE) & (WS_CHILD | WS_TABSTOP), WS_CHILD);
    // Last in the window order, after the buttons, as in the template.
    EXPECT_EQ(::GetWindow(banner, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(::GetWindow(banner, GW_HWNDPREV), Item(IDC_CLEAR));

    // The data exchange bound the dialog's browser wrapper to it.
    auto* wrapper = dynamic_cast<CWebBrowser2*>(CWnd::FromHandlePermanent(banner));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(IdentityOf(wrapper->GetControlUnknown()).Get(),
              IdentityOf(browser.control.Get()).Get());
    ExpectTheDialogWorks();
}

TEST_F(Banner, TheHostObjectAndTheSinkAreInPlaceBeforeTheOnePageIsRequested) {
    HeardBrowser browser;
    OpenDialog();
    EXPECT_TRUE(IsHostObject(ClientSiteOf(browser.control.Get()).Get()));

    ASSERT_TRUE(PumpUntil([&] { return browser.log.Settled(); }, kLoadTimeoutMs, m_hwnd));
    EXPECT_EQ(browser.log.Requested(), std::vector<std::wstring>{kBannerUrl});
    ASSERT_EQ(browser.log.SitesAtRequests().size(), 1u);
    EXPECT_TRUE(IsHostObject(browser.log.SitesAtRequests()[0]))
        << "the page was requested before the host object became the client site";
    // The test's log and the dialog's sink: a load that fails at once, inside Navigate,
    // hides the banner too.
    ASSERT_EQ(browser.log.SinksAtRequests().size(), 1u);
    EXPECT_EQ(browser.log.SinksAtRequests()[0], 2u)
        << "the page was requested before the dialog's sink listened";
    EXPECT_EQ(LocationOf(browser.control.Get()), kBannerUrl);
}

TEST_F(Banner, ClosingTheDialogGivesBackEveryReferenceOnTheHostObject) {
    HeardBrowser browser;
    OpenDialog();
    IOleClientSite* host = ClientSiteOf(browser.control.Get()).Get();
    ASSERT_TRUE(IsHostObject(host));
    host->AddRef(); // the test's own, held across the dialog's end
    m_dialog.reset();
    EXPECT_EQ(host->Release(), 0u);
}

TEST_F(Banner, AFailedLoadLeavesAPlainPanelUntilTheBannersPageArrives) {
    // Another browser, made before the class stands for the dialog's, plays a frame's.
    const auto frameControl = NewRealBrowser();
    HeardBrowser browser;
    OpenDialog();
    const HWND banner = Item(IDC_BANNER);
    ASSERT_NE(banner, nullptr);

    // The control fails the load by itself: the maker's placeholder host never resolves.
    ASSERT_TRUE(PumpUntil([&] { return browser.log.Settled(); }, kLoadTimeoutMs, m_hwnd));
    ASSERT_EQ(browser.log.Failures(), 1u);
    PumpPending(m_hwnd);
    EXPECT_FALSE(::IsWindowVisible(banner));
    EXPECT_TRUE(BannerAreaIsPlainFace());

    // The rest of a load's ends, told to the dialog's sink as the control would tell them:
    // here the control never gets a page.
    const auto others = browser.OtherSinks();
    ASSERT_EQ(others.size(), 1u) << "the dialog's sink is not connected to the control";
    const auto sink = others[0].As<IDispatch>(IID_IDispatch);
    ASSERT_TRUE(sink);
    const auto itself = browser.control.As<IDispatch>(IID_IDispatch);
    const auto frame = frameControl.As<IDispatch>(IID_IDispatch);
    ASSERT_TRUE(itself && frame);
    ASSERT_NE(IdentityOf(frame.Get()).Get(), IdentityOf(itself.Get()).Get());
    const std::wstring otherPage = L"https://www.merrow-software.example/other.html";

    const struct {
        const char* what;
        DISPID event;
        IDispatch* browser;
        const std::wstring& address;
        bool pageShown;
    } steps[] = {
        {"a frame gets the banner's page", DISPID_NAVIGATECOMPLETE2, frame.Get(), kBannerUrl,
         false},
        {"the browser gets another page", DISPID_NAVIGATECOMPLETE2, itself.Get(), otherPage, false},
        {"the browser gets the banner's page", DISPID_NAVIGATECOMPLETE2, itself.Get(), kBannerUrl,
         true},
        {"a frame in the page fails", DISPID_NAVIGATEERROR, frame.Get(), otherPage, true},
        {"the banner's page fails", DISPID_NAVIGATEERROR, itself.Get(), kBannerUrl, false},
        {"the banner's page is complete", DISPID_DOCUMENTCOMPLETE, itself.Get(), kBannerUrl, true},
        {"a link from the page fails", DISPID_NAVIGATEERROR, itself.Get(), otherPage, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const VARIANT_BOOL cancel = TellLoadEnd(sink.Get(), step.event, step.browser, step.address);
        // No failure may show the control's own error page.
        if (step.event == DISPID_NAVIGATEERROR) {
            EXPECT_EQ(cancel, VARIANT_TRUE);
        }
        PumpPending(m_hwnd);
        EXPECT_EQ(::IsWindowVisible(banner) != FALSE, step.pageShown);
        EXPECT_EQ(BannerAreaIsPlainFace(), !step.pageShown);
    }
    ExpectTheDialogWorks();
}

TEST_F(Banner, TheSinkIsConnectedWhileTheWindowLivesAndLetGoWithIt) {
    HeardBrowser browser;
    OpenDialog();
    IUnknown* sink = nullptr; // with the test's own reference, held across the dialog's end
    {
        const auto others = browser.OtherSinks();
        ASSERT_EQ(others.size(), 1u) << "the dialog's sink is not connected to the control";
        sink = others[0].Get();
        sink->AddRef();
    }
    // The sink's one base is its interface: the object starts where the pointer points.
    WatchFree(sink);
    // File > Exit ends the window, and the control with it, while the dialog object stays.
    Command(ID_MENU_EXIT);
    ASSERT_FALSE(::IsWindow(m_hwnd));
    EXPECT_TRUE(browser.OtherSinks().empty()) << "the sink outlived the window";
    m_dialog.reset();
    EXPECT_FALSE(WatchedWasFreed());
    EXPECT_EQ(sink->Release(), 0u);
    EXPECT_TRUE(WatchedWasFreed()) << "the sink's last release did not delete it";
    WatchFree(nullptr);
}

// InitBanner on a browser wrapper of its own, with a host object and without one.
class InitBannerOnItsOwn : public Banner, public ::testing::WithParamInterface<bool> {};

TEST_P(InitBannerOnItsOwn, AttachesTheHostRequestsThePageAndKeepsNoPointer) {
    const bool withHost = GetParam();
    CWnd parent;
    parent.SubclassWindow(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200,
                                            100, nullptr, nullptr, nullptr, nullptr));
    CWebBrowser2 browser;
    ASSERT_TRUE(browser.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 64, 33}, &parent,
                               IDC_BANNER));
    IUnknown* control = browser.GetControlUnknown();
    ASSERT_NE(control, nullptr);
    NavigationLog log(control);
    ASSERT_TRUE(log.Listening());
    const ULONG before = CountOf(control);

    ComPtr<IOleClientSite> host;
    if (withHost) {
        auto* object = new CWebCtrlInterFace;
        object->AddRef();
        host = ComPtr<IOleClientSite>::Adopt(object);
    }
    InitBanner(browser, host.Get());

    const auto site = ClientSiteOf(control);
    EXPECT_EQ(IsHostObject(site.Get()), withHost);
    if (withHost) {
        EXPECT_EQ(site.Get(), host.Get());
    }
    ASSERT_TRUE(PumpUntil([&] { return log.Settled(); }, kLoadTimeoutMs));
    EXPECT_EQ(log.Requested(), std::vector<std::wstring>{kBannerUrl});
    // The control lets go of what the load held; what InitBanner took would stay.
    EXPECT_TRUE(PumpUntil([&] { return CountOf(control) == before; }, kLoadTimeoutMs))
        << CountOf(control) << " references, " << before << " before";
}

INSTANTIATE_TEST_SUITE_P(HostOrNone, InitBannerOnItsOwn, ::testing::Bool());

TEST_F(Banner, TheDialogWorksWhateverBecomesOfTheBrowser) {
    enum class StandIn { NoClass, NoControl, Fake };
    const struct {
        const char* what;
        StandIn standIn;
        HRESULT navigateResult;
    } cases[] = {
        {"class not registered", StandIn::NoClass, S_OK},
        {"an object that is no control (no IOleObject)", StandIn::NoControl, S_OK},
        {"a control without IWebBrowser2", StandIn::Fake, S_OK},
        {"a Navigate the control turns down at once", StandIn::Fake, DISP_E_EXCEPTION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeControl& fake = *m_fakes.emplace_back(std::make_unique<FakeControl>(c.navigateResult));
        {
            ClassOverride standIn(CLSID_WebBrowser, [&](REFIID iid, void** object) {
                ComPtr<IStream> stream;
                switch (c.standIn) {
                case StandIn::NoClass:
                    return REGDB_E_CLASSNOTREG;
                case StandIn::NoControl:
                    ::CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive());
                    return stream->QueryInterface(iid, object);
                case StandIn::Fake:
                    break;
                }
                return fake.QueryInterface(iid, object);
            });
            ASSERT_TRUE(standIn.Registered());
            OpenDialog();
        }
        ExpectTheDialogWorks();

        if (c.standIn != StandIn::Fake) {
            EXPECT_EQ(Item(IDC_BANNER), nullptr);
        } else {
            ASSERT_NE(Item(IDC_BANNER), nullptr);
            // Not a web browser: the host is not attached, and the page is still requested,
            // once, with one empty VARIANT in all four places.
            EXPECT_FALSE(IsHostObject(fake.ClientSite()));
            ASSERT_EQ(fake.Calls().size(), 1u);
            const FakeControl::Call& navigate = fake.Calls()[0];
            EXPECT_EQ(navigate.id, 104);
            EXPECT_EQ(navigate.flags, DISPATCH_METHOD);
            ASSERT_EQ(navigate.arguments.size(), 5u);
            EXPECT_EQ(navigate.arguments[0].type, VT_BSTR);
            EXPECT_EQ(navigate.arguments[0].text, kBannerUrl);
            for (size_t i = 1; i < 5; ++i) {
                EXPECT_EQ(navigate.arguments[i].type, VT_BYREF | VT_VARIANT);
                EXPECT_EQ(navigate.arguments[i].reference, navigate.arguments[1].reference);
                EXPECT_EQ(navigate.arguments[i].referencedType, VT_EMPTY);
            }
        }
        m_dialog.reset();
        EXPECT_EQ(fake.References(), 0);
    }
}

TEST(BannerResources, ControlInitialisationDataHasTheExactBytes) {
    // The record for control 1016: message 0x0376 (load from a stream), 160 bytes of data,
    // then the end mark. The data are little-endian words; every byte not set is zero.
    std::vector<BYTE> expected(170, 0);
    const auto put = [&](size_t offset, DWORD value, size_t width) {
        for (size_t i = 0; i < width; ++i)
            expected[offset + i] = static_cast<BYTE>(value >> (8 * i));
    };
    put(0, IDC_BANNER, 2);
    put(2, 0x0376, 2);
    put(4, 160, 4);
    const size_t data = 8;
    const struct {
        size_t offset;
        DWORD value;
    } words[] = {
        {4, 0x4C},   {8, 1429},   {12, 609},   {40, 0x4C},  {52, 1},
        // {0057D0E0-3573-11CF-AE69-08002B2E1262}
        {56, 0x0057D0E0}, {60, 0x11CF3573}, {64, 0x000869AE}, {68, 0x62122E2B},
        {72, 8},     {80, 0x4C},
        // {00021401-0000-0000-C000-000000000046}
        {84, 0x00021401}, {88, 0}, {92, 0x000000C0}, {96, 0x46000000},
        {100, 0x80}, {140, 1},
    };
    for (const auto& word : words)
        put(data + word.offset, word.value, 4);

    const HMODULE module = ::GetModuleHandleA(nullptr);
    const HRSRC resource =
        ::FindResourceA(module, MAKEINTRESOURCEA(IDD_VERINUM_DIALOG), MAKEINTRESOURCEA(240));
    ASSERT_NE(resource, nullptr);
    ASSERT_EQ(::SizeofResource(module, resource), 170u);
    const auto* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(module, resource)));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 170), expected);
}

} // namespace
