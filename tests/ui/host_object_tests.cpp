// The banner's host object: its two faces, its shared reference count and its fixed answers.
#include "tests/ui/support/ToolchainIids.h"
#include "web/CWebCtrlInterFace.h"

#include <docobj.h>
#include <servprov.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Reports its own destruction.
class ObservedHost : public CWebCtrlInterFace {
public:
    // Binds to a flag that the caller owns, so that flag must outlive the object: the destructor
    // writes to it.
    explicit ObservedHost(bool& destroyed) : m_destroyed(destroyed) {}

protected:
    // Protected, so a test can neither delete the object nor put one on the stack; the object has
    // to end through its own Release. Because it overrides the base's virtual destructor, the flag
    // is set even when the deletion happens in base class code.
    ~ObservedHost() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

// The count as AddRef reports it, with the probe's own reference given back.
ULONG CountOf(IUnknown* face) {
    // Release returns what is left, so with one reference held the count goes 1, 2, 1 and the
    // result is 1. The caller must already hold a reference: from a count of 0 this Release would
    // itself be the last one.
    face->AddRef();
    return face->Release();
}

class HostObject : public ::testing::Test {
protected:
    // The test holds one reference, as the main dialog does.
    void SetUp() override { ASSERT_EQ(m_host->AddRef(), 1u); }
    // A test that gives up the last reference itself leaves m_host null, and nothing is released
    // here.
    void TearDown() override {
        if (m_host)
            m_host->Release();
    }

    IOleClientSite* Site() const { return m_host; }
    IDocHostUIHandler* Handler() const { return m_host; }
    // Both interfaces derive from IUnknown, so a direct cast from the host class would be
    // ambiguous; going through one face picks which IUnknown is meant.
    IUnknown* Face(bool handler) const {
        return handler ? static_cast<IUnknown*>(Handler()) : static_cast<IUnknown*>(Site());
    }

    // Declared before m_host, whose initializer binds to it, and still alive in TearDown when the
    // final Release makes the destructor write to it.
    bool m_destroyed = false;
    // A new object starts at a count of 0, which is why the AddRef in SetUp has to report 1.
    CWebCtrlInterFace* m_host = new ObservedHost(m_destroyed);
};

TEST_F(HostObject, FacesFollowTheIdentityRules) {
    // The address checks below can tell the faces apart only if the two differ.
    ASSERT_NE(static_cast<void*>(Site()), static_cast<void*>(Handler()));
    // COM identity: IUnknown asked of either face must give one and the same pointer, here the
    // site's. The other two ids lead to their own face, whichever face was asked.
    const struct {
        bool fromHandler;
        const IID& iid;
        bool toHandler;
    } cases[] = {
        {false, IID_IUnknown, false},         {true, IID_IUnknown, false},
        {false, IID_IOleClientSite, false},   {true, IID_IOleClientSite, false},
        {false, IID_IDocHostUIHandler, true}, {true, IID_IDocHostUIHandler, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from handler " << c.fromHandler << ", to handler " << c.toHandler);
        void* out = nullptr;
        ASSERT_EQ(Face(c.fromHandler)->QueryInterface(c.iid, &out), S_OK);
        EXPECT_EQ(out, static_cast<void*>(Face(c.toHandler)));
        // Counted through the site even when the answer is the handler: the test's reference plus
        // the answer's makes 2.
        EXPECT_EQ(CountOf(Site()), 2u); // the answer carries its own reference
        static_cast<IUnknown*>(out)->Release();
    }
    EXPECT_EQ(CountOf(Site()), 1u);
}

TEST_F(HostObject, AnswersOnlyItsThreeInterfacesAndRefusesEveryOtherWithANullOutPointer) {
    const IID* const answered[] = {&IID_IUnknown, &IID_IOleClientSite, &IID_IDocHostUIHandler};
    const auto isAnswered = [&](const IID& iid) {
        // Compares the ids by value, since the same id may be reached through different addresses.
        return std::any_of(std::begin(answered), std::end(answered),
                           [&](const IID* mine) { return IsEqualIID(iid, *mine); });
    };
    // What a browser control asks its site for, and every interface id the toolchain defines.
    std::vector<NamedIid> asked = {
        {"IID_IOleInPlaceSite", &IID_IOleInPlaceSite},
        {"IID_IDispatch", &IID_IDispatch},
        {"IID_IServiceProvider", &IID_IServiceProvider},
        {"IID_IOleCommandTarget", &IID_IOleCommandTarget},
        {"IID_IOleWindow", &IID_IOleWindow},
        {"IID_IOleContainer", &IID_IOleContainer},
        {"IID_IOleControlSite", &IID_IOleControlSite},
        {"IID_IOleInPlaceSiteEx", &IID_IOleInPlaceSiteEx},
        {"IID_IOleInPlaceFrame", &IID_IOleInPlaceFrame},
    };
    // An id may now occur twice; it is then merely asked again, as each answer is released at
    // once.
    asked.insert(asked.end(), kToolchainIids, kToolchainIids + kToolchainIidCount);
    for (const IID* mine : answered) {
        ASSERT_TRUE(
            std::any_of(kToolchainIids, kToolchainIids + kToolchainIidCount,
                        [&](const NamedIid& known) { return IsEqualIID(*known.iid, *mine); }))
            << "the toolchain's list is not the whole library";
    }

    // Its address marks an out pointer that was left untouched, which a null start value could not
    // tell from one set to null.
    int sentinel = 0;
    // Collects the names of wrong answers, so one run reports them all instead of one failure per
    // query.
    std::string wrong;
    for (const NamedIid& one : asked) {
        const bool answers = isAnswered(*one.iid);
        for (bool fromHandler : {false, true}) {
            void* out = &sentinel;
            const HRESULT result = Face(fromHandler)->QueryInterface(*one.iid, &out);
            const bool right = answers ? result == S_OK && out && out != &sentinel
                                       : result == E_NOINTERFACE && !out;
            if (!right)
                wrong += std::string(one.name) + (fromHandler ? " from the handler\n" : "\n");
            // Releases wrongly granted interfaces too, so that the final count is not upset by a
            // failure already recorded in `wrong`.
            if (result == S_OK && out && out != &sentinel)
                static_cast<IUnknown*>(out)->Release();
        }
    }
    EXPECT_EQ(wrong, "") << "of " << asked.size() << " interfaces, answered wrongly";
    EXPECT_EQ(CountOf(Site()), 1u);
}

TEST_F(HostObject, QueryInterfaceWithoutAnOutPointerIsRefused) {
    for (bool fromHandler : {false, true}) {
        // Asks for interfaces the object does have, so the missing out pointer is the sole ground
        // for refusal.
        EXPECT_EQ(Face(fromHandler)->QueryInterface(IID_IUnknown, nullptr), E_INVALIDARG);
        EXPECT_EQ(Face(fromHandler)->QueryInterface(IID_IDocHostUIHandler, nullptr), E_INVALIDARG);
    }
    // A refused query must not leave a reference behind.
    EXPECT_EQ(CountOf(Site()), 1u);
}

TEST_F(HostObject, BothFacesShareOneCount) {
    // Each reference is taken through one face and given back through the other: 1, 2, 1, 2, 1.
    // With a count per face, the handler's Release could not report 1 here.
    EXPECT_EQ(Site()->AddRef(), 2u);
    EXPECT_EQ(Handler()->Release(), 1u);
    EXPECT_EQ(Handler()->AddRef(), 2u);
    EXPECT_EQ(Site()->Release(), 1u);
    EXPECT_FALSE(m_destroyed);
}

TEST_F(HostObject, TheLastReleaseDestroysTheObject) {
    EXPECT_EQ(Handler()->AddRef(), 2u);
    EXPECT_EQ(Site()->Release(), 1u);
    EXPECT_FALSE(m_destroyed);
    // Clears m_host before the call, so TearDown cannot release a destroyed object even when an
    // expectation here fails.
    EXPECT_EQ(std::exchange(m_host, nullptr)->Release(), 0u);
    EXPECT_TRUE(m_destroyed);
}

TEST_F(HostObject, HostInfoSetsOnlyTheFlags) {
    OLECHAR css[] = L"body {}";
    OLECHAR ns[] = L"ns";
    // Every field starts with a recognisable value. With all flag bits set beforehand, a host that
    // merely added its flags would leave 0xFFFFFFFF.
    DOCHOSTUIINFO info{sizeof(info), 0xFFFFFFFF, DOCHOSTUIDBLCLK_SHOWCODE, css, ns};
    ASSERT_EQ(Handler()->GetHostInfo(&info), S_OK);
    // 0x04 + 0x08 + 0x80 = 0x8C.
    EXPECT_EQ(info.dwFlags, 0x8Cu); // no 3-D border, no scroll bars, flat scroll bars
    EXPECT_EQ(info.cbSize, sizeof(info));
    EXPECT_EQ(info.dwDoubleClick, static_cast<DWORD>(DOCHOSTUIDBLCLK_SHOWCODE));
    // Compares pointers, not text: the caller's own strings must still be in place.
    EXPECT_EQ(info.pchHostCss, css);
    EXPECT_EQ(info.pchHostNS, ns);
}

TEST_F(HostObject, EveryMethodGivesItsFixedAnswer) {
    // `out` is the slot for the method's out parameter, or null to pass none.
    using Call = std::function<HRESULT(CWebCtrlInterFace&, void** out)>;
    // Each row wraps one call behind a common signature, so a single loop can check methods whose
    // parameters differ. The expected codes are compared exactly, because S_FALSE also counts as
    // success and a SUCCEEDED test would not tell it from S_OK.
    const struct {
        const char* method;
        HRESULT expected;
        bool hasOut;
        Call call;
    } answers[] = {
        // IOleClientSite
        {"SaveObject", E_FAIL, false, [](auto& h, void**) { return h.SaveObject(); }},
        {"GetMoniker", E_NOTIMPL, true,
         [](auto& h, void** out) {
             // The untyped slot stands in for the typed out parameter; a null slot is passed on as
             // null.
             return h.GetMoniker(OLEGETMONIKER_ONLYIFTHERE, OLEWHICHMK_CONTAINER,
                                 reinterpret_cast<IMoniker**>(out));
         }},
        {"GetContainer", E_NOINTERFACE, true,
         [](auto& h, void** out) {
             return h.GetContainer(reinterpret_cast<IOleContainer**>(out));
         }},
        {"ShowObject", S_OK, false, [](auto& h, void**) { return h.ShowObject(); }},
        {"OnShowWindow", S_OK, false, [](auto& h, void**) { return h.OnShowWindow(TRUE); }},
        {"RequestNewObjectLayout", E_NOTIMPL, false,
         [](auto& h, void**) { return h.RequestNewObjectLayout(); }},
        // IDocHostUIHandler
        {"ShowUI", S_FALSE, false,
         [](auto& h, void**) {
             return h.ShowUI(DOCHOSTUITYPE_BROWSE, nullptr, nullptr, nullptr, nullptr);
         }},
        {"HideUI", E_NOTIMPL, false, [](auto& h, void**) { return h.HideUI(); }},
        {"UpdateUI", E_NOTIMPL, false, [](auto& h, void**) { return h.UpdateUI(); }},
        {"EnableModeless", E_NOTIMPL, false,
         [](auto& h, void**) { return h.EnableModeless(TRUE); }},
        {"OnDocWindowActivate", E_NOTIMPL, false,
         [](auto& h, void**) { return h.OnDocWindowActivate(TRUE); }},
        {"OnFrameWindowActivate", E_NOTIMPL, false,
         [](auto& h, void**) { return h.OnFrameWindowActivate(FALSE); }},
        {"ResizeBorder", E_NOTIMPL, false,
         [](auto& h, void**) {
             const RECT border{0, 0, 10, 10};
             return h.ResizeBorder(&border, nullptr, TRUE);
         }},
        {"TranslateAccelerator", E_NOTIMPL, false,
         [](auto& h, void**) {
             MSG message{nullptr, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
             return h.TranslateAccelerator(&message, nullptr, 0);
         }},
        {"GetOptionKeyPath", E_NOTIMPL, true,
         [](auto& h, void** out) {
             return h.GetOptionKeyPath(reinterpret_cast<LPOLESTR*>(out), 0);
         }},
        {"GetDropTarget", E_NOTIMPL, true,
         [](auto& h, void** out) {
             return h.GetDropTarget(nullptr, reinterpret_cast<IDropTarget**>(out));
         }},
        {"GetExternal", E_NOTIMPL, true,
         [](auto& h, void** out) { return h.GetExternal(reinterpret_cast<IDispatch**>(out)); }},
        {"TranslateUrl", S_FALSE, true,
         [](auto& h, void** out) {
             // An array rather than a literal, because the parameter is a pointer to writable
             // characters.
             WCHAR address[] = L"https://www.merrow-software.example/";
             return h.TranslateUrl(0, address, reinterpret_cast<LPWSTR*>(out));
         }},
        {"FilterDataObject", S_FALSE, true,
         [](auto& h, void** out) {
             return h.FilterDataObject(nullptr, reinterpret_cast<IDataObject**>(out));
         }},
    };

    int sentinel = 0;
    // Twice over, so that no answer depends on an earlier call.
    for (int round = 0; round < 2; ++round) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(answer.method);
            // Methods with an out parameter get null here first and must still give the same
            // answer.
            EXPECT_EQ(answer.call(*m_host, nullptr), answer.expected);
            if (answer.hasOut) {
                void* out = &sentinel;
                EXPECT_EQ(answer.call(*m_host, &out), answer.expected);
                // The slot held the sentinel's address, so null proves that the method cleared it.
                EXPECT_EQ(out, nullptr);
            }
        }
    }
    // None of the calls may keep or drop a reference.
    EXPECT_EQ(CountOf(Site()), 1u);
}

TEST_F(HostObject, NoContextMenuOfAnyKindOpens) {
    POINT point{5, 5};
    // Walks the kinds as consecutive numbers, both ends included.
    for (DWORD kind = CONTEXT_MENU_DEFAULT; kind <= CONTEXT_MENU_MEDIA; ++kind) {
        SCOPED_TRACE(kind);
        // S_OK tells the browser that the host has dealt with the menu, so it shows none of its
        // own.
        EXPECT_EQ(Handler()->ShowContextMenu(kind, &point, nullptr, nullptr), S_OK);
    }
}

} // namespace
