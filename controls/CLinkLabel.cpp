#include "controls/CLinkLabel.h"

#include "platform/AccessibleProxy.h"
#include "platform/DialogKeys.h"
#include "platform/HighContrast.h"
#include "platform/UniqueHandle.h"

#include <oleacc.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// The help viewer's hand pointer, a resource of a system program.
constexpr WORD kHandCursorId = 106;
constexpr char kHelpViewerName[] = "\\winhlp32.exe";
// Posted to the label by a screen reader's "Open".
constexpr UINT kOpenMessage = WM_APP;

HCURSOR CopyHelpViewerHandCursor() {
    char path[MAX_PATH];
    const UINT length = ::GetWindowsDirectoryA(path, MAX_PATH);
    if (length == 0 || length + sizeof(kHelpViewerName) > MAX_PATH)
        return nullptr;
    std::memcpy(path + length, kHelpViewerName, sizeof(kHelpViewerName));

    // Mapped as data only: none of the program's code runs in this process. Resource calls
    // take the handle exactly as returned, which marks it as a data file.
    UniqueHandle<HMODULE, &::FreeLibrary> module(
        ::LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module)
        return nullptr;
    // The copy stays valid once the module is gone.
    const HCURSOR cursor = ::LoadCursorA(module.get(), MAKEINTRESOURCEA(kHandCursorId));
    return cursor ? ::CopyIcon(cursor) : nullptr;
}
} // namespace

const COLORREF CLinkLabel::s_linkColor = RGB(0, 0, 255);
const COLORREF CLinkLabel::s_visitedColor = RGB(128, 0, 128);
HCURSOR CLinkLabel::s_handCursor = nullptr;
bool CLinkLabel::s_handCursorTried = false;

BEGIN_MESSAGE_MAP(CLinkLabel, CStatic)
ON_WM_NCHITTEST()
ON_WM_CTLCOLOR_REFLECT()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_PAINT()
ON_WM_GETOBJECT()
VERINUM_ON_MESSAGE(kOpenMessage, self.Open(); return true;)
ON_WM_DPICHANGED_AFTERPARENT()
END_MESSAGE_MAP()

CLinkLabel::CLinkLabel(const char* target, BOOL selfDelete)
    : m_target(target), m_textColor(s_linkColor), m_selfDelete(selfDelete) {}

INT_PTR CLinkLabel::ShellOpen(const char* text) {
    if (!text || !*text)
        return 0;
    return reinterpret_cast<INT_PTR>(
        ::ShellExecuteA(nullptr, "open", text, nullptr, nullptr, SW_SHOWNORMAL));
}

void CLinkLabel::PostNcDestroy() {
    if (m_selfDelete)
        delete this;
}

LRESULT CLinkLabel::OnNcHitTest(CPoint) {
    // A static without SS_NOTIFY is transparent to the mouse; the link must get the click.
    return HTCLIENT;
}

HBRUSH CLinkLabel::CtlColor(CDC* pDC, UINT) {
    // The whole low byte counts, so SS_NOPREFIX also makes the label paint as a plain static.
    if ((GetStyle() & 0xFF) > SS_RIGHT)
        return nullptr;

    // The control draws its text right after this answer: it must not be made to repaint.
    if (!m_underlineFont.GetSafeHandle())
        MakeUnderlineFont(FALSE);

    // Left selected: the control draws its text in this DC right after this answer.
    if (m_underlineFont.GetSafeHandle())
        pDC->SelectObject(m_underlineFont);
    // Blue and purple are unreadable on a high-contrast theme's dark face: there a link
    // takes the system's colour for links, visited or not.
    pDC->SetTextColor(IsHighContrast() ? ::GetSysColor(COLOR_HOTLIGHT) : m_textColor);
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CLinkLabel::MakeUnderlineFont(BOOL redraw) {
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // A control that was never given a font draws in the system's; the dialogs' usual font
    // stands in for it.
    if (!font)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA logFont{};
    CFont underlined;
    if (!::GetObjectA(font, sizeof(logFont), &logFont))
        return;
    logFont.lfUnderline = 1;
    if (!underlined.CreateFontIndirect(&logFont))
        return;
    // Wine's static selects its own font after asking for colours, which would undo the
    // selection in CtlColor; as the control's font too, the text is underlined on both. The
    // control lets go of the font it had before that one is deleted.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(underlined.GetSafeHandle()), redraw);
    m_underlineFont = std::move(underlined);
}

void CLinkLabel::OnDpiChangedAfterParent() {
    // The dialog has given the control its font for the new scale, made from the dialog's
    // size at 100 %: the underlined copy is made from that, not from the one it replaces, so
    // that no rounding piles up from move to move.
    const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (m_underlineFont.GetSafeHandle() && font != m_underlineFont.GetSafeHandle())
        MakeUnderlineFont(TRUE);
}

BOOL CLinkLabel::OnSetCursor(CWnd*, UINT, UINT) {
    if (!s_handCursor && !s_handCursorTried) {
        s_handCursor = CopyHelpViewerHandCursor();
        s_handCursorTried = true;
    }
    if (!s_handCursor)
        return FALSE;
    ::SetCursor(s_handCursor);
    return TRUE;
}

void CLinkLabel::OnLButtonDown(UINT, CPoint) {
    Open();
}

UINT CLinkLabel::OnGetDlgCode() {
    const UINT code = static_cast<UINT>(Default());
    // Enter opens the link rather than pressing the dialog's default button.
    return AsksAboutKey(GetCurrentMessage(), VK_RETURN) ? code | DLGC_WANTMESSAGE : code;
}

void CLinkLabel::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_RETURN || nChar == VK_SPACE)
        Open();
    else
        Default();
}

void CLinkLabel::OnSetFocus(CWnd*) {
    Default();
    RepaintOverParent();
}

void CLinkLabel::OnKillFocus(CWnd*) {
    Default();
    RepaintOverParent();
}

void CLinkLabel::RepaintOverParent() {
    // The label paints no background of its own: the dialog's face under it wipes out the
    // old focus rectangle.
    RECT rect;
    GetWindowRect(&rect);
    const HWND parent = GetParent();
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    ::RedrawWindow(parent, &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CLinkLabel::OnPaint() {
    Default();
    if (::GetFocus() != m_hWnd || !ShowsFocusCues(m_hWnd))
        return;
    // A static draws no focus of its own: the rectangle goes round the text.
    CString text;
    GetWindowText(text);
    CClientDC dc(m_hWnd);
    ScopedSelect font(dc, m_underlineFont);
    RECT box{};
    dc.DrawText(text, -1, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    RECT client;
    GetClientRect(&client);
    box.bottom = client.bottom;
    box.right = std::min(box.right + 1, client.right);
    dc.DrawFocusRect(&box);
}

LRESULT CLinkLabel::OnGetObject(DWORD dwFlags, DWORD dwObjectId) {
    // A link, not plain text, that Enter opens; the system's proxy names it by its text.
    AccessibleFacts facts;
    facts.role = ROLE_SYSTEM_LINK;
    facts.addedState =
        STATE_SYSTEM_LINKED | (m_textColor == s_visitedColor ? STATE_SYSTEM_TRAVERSED : 0);
    facts.defaultAction = L"Open";
    facts.defaultActionMessage = kOpenMessage;
    if (const LRESULT answer = AnswerAccessibleObject(m_hWnd, dwFlags, dwObjectId, facts))
        return answer;
    return Default();
}

void CLinkLabel::Open() {
    if (m_target.IsEmpty())
        GetWindowText(m_target);
    if (m_target.IsEmpty())
        return;

    if (static_cast<UINT_PTR>(ShellOpen(m_target)) <= 32) {
        ::MessageBeep(MB_OK);
        return;
    }
    m_textColor = s_visitedColor;
    Invalidate(TRUE);
}
