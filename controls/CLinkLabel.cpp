#include "controls/CLinkLabel.h"

#include "platform/UniqueHandle.h"

#include <shellapi.h>

#include <cstring>
#include <utility>

namespace {
// The help viewer's hand pointer, a resource of a system program.
constexpr WORD kHandCursorId = 106;
constexpr char kHelpViewerName[] = "\\winhlp32.exe";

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
    pDC->SetTextColor(m_textColor);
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
