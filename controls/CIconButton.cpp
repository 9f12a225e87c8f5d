#include "controls/CIconButton.h"

#include "platform/AccessibleProxy.h"
#include "platform/CBrush.h"
#include "platform/CPen.h"
#include "platform/DialogKeys.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cstddef>

namespace {

// A line from `from` through `corner` to `to` in one system colour; the end point is left
// out, as LineTo does.
struct EdgePath {
    // A COLOR_ index for GetSysColor, not a colour value.
    int sysColour;
    POINT from;
    POINT corner;
    POINT to;
};

template <std::size_t N> void DrawEdgePaths(CDC& dc, const EdgePath (&paths)[N]) {
    // The pens outlive the selection, which puts the DC's own pen back after the last path.
    CPen pens[N];
    // Width 0 gives a line one pixel wide under any mapping of the DC.
    for (std::size_t i = 0; i < N; ++i)
        pens[i].CreatePen(PS_SOLID, 0, ::GetSysColor(paths[i].sysColour));
    ScopedSelect keepPen(dc, pens[0]);
    for (std::size_t i = 0; i < N; ++i) {
        dc.SelectObject(pens[i]);
        dc.MoveTo(paths[i].from.x, paths[i].from.y);
        dc.LineTo(paths[i].corner.x, paths[i].corner.y);
        dc.LineTo(paths[i].to.x, paths[i].to.y);
    }
}

// Top row and left column in the first colour, bottom row and right column in the second.
void DrawFlatFrame(CDC& dc, const RECT& f, int topLeftColour, int bottomRightColour) {
    // The second path is drawn over the first and takes both corners they share. In a frame of 0,
    // 0, 10, 6 the first covers row 0 and column 0, then the second covers row 5 and column 9,
    // from (0, 5) round to (9, 0).
    const EdgePath paths[] = {
        {topLeftColour, {f.left, f.bottom - 1}, {f.left, f.top}, {f.right, f.top}},
        {bottomRightColour,
         {f.left, f.bottom - 1},
         {f.right - 1, f.bottom - 1},
         {f.right - 1, f.top - 1}},
    };
    DrawEdgePaths(dc, paths);
}

void DrawClassicEdge(CDC& dc, const RECT& f) {
    // Two nested edges, light ones first, so that the dark lines win where they meet. In a frame
    // of 0, 0, 10, 6 the dark shadow takes row 5 and column 9, and the softer shadow takes row 4
    // and column 8 just inside it, stopping at row 1.
    const EdgePath paths[] = {
        {COLOR_BTNHIGHLIGHT, {f.left, f.bottom - 1}, {f.left, f.top}, {f.right, f.top}},
        {COLOR_3DLIGHT, {f.left + 1, f.bottom - 1}, {f.left + 1, f.top + 1}, {f.right, f.top + 1}},
        {COLOR_3DDKSHADOW,
         {f.left, f.bottom - 1},
         {f.right - 1, f.bottom - 1},
         {f.right - 1, f.top - 1}},
        {COLOR_BTNSHADOW,
         {f.left + 1, f.bottom - 2},
         {f.right - 2, f.bottom - 2},
         {f.right - 2, f.top}},
    };
    DrawEdgePaths(dc, paths);
}

// The button icons measure this at 100 %.
constexpr int kIconSize = 32;

int Width(const RECT& r) {
    return r.right - r.left;
}

int Height(const RECT& r) {
    return r.bottom - r.top;
}

} // namespace

BEGIN_MESSAGE_MAP(CIconButton, CButton)
ON_WM_CAPTURECHANGED()
ON_WM_SETCURSOR()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_UPDATEUISTATE()
ON_WM_GETOBJECT()
ON_WM_SYSCOLORCHANGE()
ON_WM_DPICHANGED_AFTERPARENT()
END_MESSAGE_MAP()

CIconButton::CIconButton() {
    // FALSE because there is no window to repaint yet.
    ResetIdleBackColor(FALSE);
    ResetIdleTextColor(FALSE);
    ResetHotBackColor(FALSE);
    ResetHotTextColor(FALSE);
}

// Members are destroyed after this body in reverse order of declaration, so the bitmap goes before
// the DC that has it selected.
CIconButton::~CIconButton() {
    // The backdrop bitmap can only be deleted once no DC holds it.
    if (m_dcBackdrop.GetSafeHdc() && m_pOldBackdropBmp)
        m_dcBackdrop.SelectObject(m_pOldBackdropBmp);
}

void CIconButton::LoadIcons(UINT nIconId, UINT nIdleIconId) {
    m_hotImage = ScaledImage::Icon(nIconId, kIconSize);
    m_idleImage = nIdleIconId ? ScaledImage::Icon(nIdleIconId, kIconSize) : ScaledImage();
    LoadIconsFor(GetWindowDpi(m_hWnd));
}

void CIconButton::OnDpiChangedAfterParent() {
    const UINT dpi = GetWindowDpi(m_hWnd);
    if (dpi != m_nDpi)
        LoadIconsFor(dpi);
}

void CIconButton::LoadIconsFor(UINT dpi) {
    m_nDpi = dpi;
    m_hotImage.Load(dpi, [this](HANDLE icon) { m_hHotIcon = static_cast<HICON>(icon); });
    m_hIdleIcon = m_hHotIcon;
    m_idleImage.Load(dpi, [this](HANDLE icon) {
        if (icon)
            m_hIdleIcon = static_cast<HICON>(icon);
    });

    // Windows puts an icon's hot spot at its centre, which gives the size without loading
    // the icon's bitmaps for their dimensions.
    ICONINFO info{};
    ::GetIconInfo(m_hHotIcon, &info);
    CBitmap mask;
    CBitmap colour;
    mask.Attach(info.hbmMask);
    colour.Attach(info.hbmColor);
    m_nIconWidth = static_cast<BYTE>(2 * info.xHotspot);
    m_nIconHeight = static_cast<BYTE>(2 * info.yHotspot);

    if (m_hWnd)
        RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CIconButton::Scaled(int length) const {
    return ScaleToDpi(length, m_nDpi);
}

void CIconButton::ResetColor(COLORREF& colour, int systemColour, BOOL bRepaint) {
    colour = ::GetSysColor(systemColour);
    if (bRepaint == TRUE)
        Invalidate(TRUE);
}

void CIconButton::ResetIdleBackColor(BOOL bRepaint) {
    ResetColor(m_clrIdleBack, COLOR_BTNFACE, bRepaint);
}

void CIconButton::ResetIdleTextColor(BOOL bRepaint) {
    ResetColor(m_clrIdleText, COLOR_BTNTEXT, bRepaint);
}

void CIconButton::ResetHotBackColor(BOOL bRepaint) {
    ResetColor(m_clrHotBack, COLOR_BTNFACE, bRepaint);
}

void CIconButton::ResetHotTextColor(BOOL bRepaint) {
    ResetColor(m_clrHotText, COLOR_BTNTEXT, bRepaint);
}

void CIconButton::PreSubclassWindow() {
    // Read before the style is changed: the value of BS_OWNERDRAW contains the BS_DEFPUSHBUTTON
    // bit, so afterwards the test could not tell a default button.
    const UINT style = LOWORD(GetStyle());
    if (style & BS_DEFPUSHBUTTON)
        m_bDefaultButton = TRUE;
    // The other style bits, such as BS_FLAT, stay as the template gave them.
    SendMessage(BM_SETSTYLE, style | BS_OWNERDRAW, TRUE);
    CButton::PreSubclassWindow();
}

LRESULT CIconButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // An owner-drawn button reports a quick second click as a double click; pressing it
    // again instead gives a second click notification.
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    // Both messages carry the key flags and position alike, so changing the number is enough.
    return CButton::DefWindowProc(message, wParam, lParam);
}

UINT CIconButton::OnGetDlgCode() {
    const UINT code = static_cast<UINT>(Default()) | DLGC_WANTCHARS;
    // Tab moves the focus on; every other key stays with the button, so that Enter presses
    // it rather than the dialog's default button, and Escape leaves the window open.
    if (AsksAboutKey(GetCurrentMessage(), VK_TAB))
        return code;
    return code | DLGC_WANTALLKEYS;
}

void CIconButton::OnKeyDown(UINT nChar, UINT, UINT) {
    // Space presses the button through the standard button's own handling; Enter, which
    // the dialog manager would have given to the default button, clicks this one.
    if (nChar != VK_RETURN) {
        Default();
        return;
    }
    ::SendMessageA(GetParent(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), BN_CLICKED),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CIconButton::OnGetObject(DWORD dwFlags, DWORD dwObjectId) {
    // Drawn by its owner, it is a push button all the same; the system's proxy names it by
    // its caption.
    AccessibleFacts facts;
    facts.role = ROLE_SYSTEM_PUSHBUTTON;
    facts.defaultAction = L"Press";
    facts.defaultActionMessage = BM_CLICK;
    if (const LRESULT answer = AnswerAccessibleObject(m_hWnd, dwFlags, dwObjectId, facts))
        return answer;
    return Default();
}

void CIconButton::OnSysColorChange() {
    Default();
    // The user chose other colours, a high-contrast theme say: the face and caption follow.
    ResetIdleBackColor(FALSE);
    ResetIdleTextColor(FALSE);
    ResetHotBackColor(FALSE);
    ResetHotTextColor(TRUE);
}

void CIconButton::OnUpdateUIState(UINT, UINT) {
    Default();
    // The focus rectangle comes and goes with the window's keyboard cues.
    if (::GetFocus() == m_hWnd)
        Invalidate(TRUE);
}

BOOL CIconButton::OnSetCursor(CWnd*, UINT, UINT) {
    if (m_hButtonCursor) {
        ::SetCursor(m_hButtonCursor);
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

// Called for each message, but does its work only while there is no tip window. The tip starts
// switched off.
void CIconButton::EnsureToolTip() {
    if (m_wndToolTip.GetSafeHwnd())
        return;
    m_wndToolTip.Create(this, 0);
    m_wndToolTip.SendMessage(TTM_ACTIVATE, FALSE);
}

BOOL CIconButton::PreTranslateMessage(MSG* pMsg) {
    EnsureToolTip();
    m_wndToolTip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    return CButton::PreTranslateMessage(pMsg);
}

// The first move over an idle button finds no capture, sets hot, takes the capture and returns.
// Later moves arrive through the capture, even from outside, and go on to the hit test: inside
// nothing changes, outside the button goes idle and gives the capture up.
void CIconButton::OnMouseMove(UINT nFlags, CPoint point) {
    Default();
    // A press that began elsewhere does not light the button.
    if ((nFlags & MK_LBUTTON) && m_bHover == FALSE)
        return;
    if (m_bFlatLook == FALSE)
        return;

    // GetActiveWindow is null while another program's window is in front, so the button does not
    // light up then.
    const HWND active = ::GetActiveWindow();
    const HWND owner = GetOwner();
    if (::GetCapture() != m_hWnd && active && owner) {
        // Holding the capture brings the move that leaves the button here too.
        m_bHover = TRUE;
        ::SetCapture(m_hWnd);
        Invalidate(TRUE);
        return;
    }

    // WindowFromPoint needs screen coordinates. Unlike a test against the client rectangle, it
    // also notices another window lying over the button.
    ClientToScreen(&point);
    if (::WindowFromPoint(point) == m_hWnd)
        return;
    if (m_bHover == TRUE) {
        // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
        // at once and OnCaptureChanged acts while the flag is set.
        m_bHover = FALSE;
        Invalidate(TRUE);
    }
    // During a press the standard button needs the capture until the button is released.
    if (!(nFlags & MK_LBUTTON))
        ::ReleaseCapture();
}

void CIconButton::OnKillFocus(CWnd*) {
    Default();
    // The capture is left alone here; OnMouseMove gives it up at the next move outside with the
    // left button up.
    if (m_bFlatLook != FALSE && m_bHover == TRUE) {
        m_bHover = FALSE;
        Invalidate(TRUE);
    }
}

void CIconButton::OnCaptureChanged(CWnd*) {
    if (m_bHover == TRUE) {
        ::ReleaseCapture();
        Invalidate(TRUE);
    }
    Default();
}

void CIconButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC dc(lpDrawItemStruct->hDC);
    const BOOL bPressed = (lpDrawItemStruct->itemState & ODS_SELECTED) ? TRUE : FALSE;
    const BOOL bDisabled = (lpDrawItemStruct->itemState & ODS_DISABLED) ? TRUE : FALSE;
    const BOOL bFocused = (lpDrawItemStruct->itemState & ODS_FOCUS) ? TRUE : FALSE;
    const bool hotOrPressed = m_bHover == TRUE || bPressed;
    const RECT& item = lpDrawItemStruct->rcItem;
    RECT frame = item;

    if (m_bFlatLook == FALSE && (bFocused || IsDefaultButton() == TRUE)) {
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&frame, black);
        ::InflateRect(&frame, -1, -1);
    }

    CBrush background(hotOrPressed ? GetHotBackColor() : GetIdleBackColor());
    if (m_bTransparent == TRUE)
        CopyParentBackground(&dc);
    else
        dc.FillRect(&frame, background);

    if (m_bFlatLook == TRUE) {
        // One pixel wide at 100 %, ring inside ring at larger scales.
        RECT ring = frame;
        for (int i = 0; i < Scaled(1); ++i) {
            if (m_bFlatFrame == TRUE && bPressed)
                DrawFlatFrame(dc, ring, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
            else if (m_bFlatFrame == TRUE && m_bHover == TRUE)
                DrawFlatFrame(dc, ring, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
            ::InflateRect(&ring, -1, -1);
        }
    } else if (bPressed) {
        CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
        dc.FrameRect(&frame, shadow);
    } else {
        DrawClassicEdge(dc, frame);
    }

    CString caption;
    if (m_bCaptionVisible != FALSE)
        GetWindowText(caption);

    // Icon and caption are placed in the item rectangle: the outer frame does not move them.
    RECT captionRect = item;
    if (m_hHotIcon)
        DrawIconImage(&dc, caption, &item, &captionRect, bPressed, bDisabled);

    if (!caption.IsEmpty()) {
        if (bPressed)
            ::OffsetRect(&captionRect, Scaled(1), Scaled(1));
        dc.SetTextColor(hotOrPressed ? GetHotTextColor() : GetIdleTextColor());
        dc.SetBkColor(hotOrPressed ? GetHotBackColor() : GetIdleBackColor());
        const RECT area = captionRect;
        dc.DrawText(caption, -1, &captionRect, DT_CALCRECT | DT_SINGLELINE);
        ::OffsetRect(&captionRect, (Width(area) - Width(captionRect)) / 2,
                     (Height(area) - Height(captionRect)) / 2);
        dc.SetBkMode(TRANSPARENT);
        ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(caption.GetString()), 0,
                     captionRect.left, captionRect.top, Width(captionRect), Height(captionRect),
                     DST_PREFIXTEXT | (bDisabled ? DSS_DISABLED : 0));
    }

    // A flat button shows the focus as Windows' own buttons do: once the keyboard is used.
    const BOOL bFlatFocus = m_bFlatFocusRect == TRUE || ShowsFocusCues(m_hWnd);
    if (bFocused && (m_bFlatLook == FALSE || (m_bFlatLook == TRUE && bFlatFocus))) {
        ::InflateRect(&frame, -Scaled(3), -Scaled(3));
        dc.DrawFocusRect(&frame);
    }
}

void CIconButton::DrawIconImage(CDC* pDC, const CString& strCaption, const RECT* prcItem,
                                RECT* prcCaption, BOOL bPressed, BOOL bDisabled) {
    // In an item of 100 by 40 with a 32-pixel icon at the left, the icon goes to (3, 4) and the
    // caption's space begins at 35. Without a caption the icon is centred, at (34, 4).
    RECT icon = *prcItem;
    const int w = m_nIconWidth;
    const int h = m_nIconHeight;
    switch (m_nIconPlacement) {
    case ICONPOS_LEFT:
        if (!strCaption.IsEmpty()) {
            icon.left += Scaled(3);
            prcCaption->left += w + Scaled(3);
        } else {
            icon.left += (Width(icon) - w) / 2;
        }
        icon.top += (Height(icon) - h) / 2;
        break;
    case ICONPOS_ABOVE:
        icon.left += (Width(icon) - w) / 2;
        if (!strCaption.IsEmpty())
            prcCaption->top += h;
        else
            icon.top += (Height(icon) - h) / 2;
        break;
    // With any other placement the icon stays in the top left corner and the caption keeps the
    // whole item.
    default:
        break;
    }
    if (bPressed)
        ::OffsetRect(&icon, Scaled(1), Scaled(1));

    // The same condition as hotOrPressed in DrawItem, so icon and colours change together.
    const HICON image = (m_bHover == TRUE || bPressed) ? m_hHotIcon : m_hIdleIcon;
    ::DrawStateA(*pDC, nullptr, nullptr, reinterpret_cast<LPARAM>(image), 0, icon.left, icon.top,
                 Width(icon), Height(icon), DST_ICON | (bDisabled ? DSS_DISABLED : 0));
}

void CIconButton::CopyParentBackground(CDC* pDC) {
    const HWND parent = GetParent();
    CClientDC parentDC(parent);
    RECT client;
    GetClientRect(&client);
    const int width = Width(client);
    const int height = Height(client);
    RECT window;
    // Mapped from the screen to the parent's client area, where parentDC has its origin: a button
    // placed at (30, 40) in the parent is copied from there.
    GetWindowRect(&window);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);

    // Taken once, at the first transparent paint, and kept for the button's life.
    if (!m_dcBackdrop.GetSafeHdc()) {
        m_dcBackdrop.CreateCompatibleDC(&parentDC);
        // Made to match the parent's DC: a new memory DC holds a monochrome bitmap, and one made
        // to match that would lose the colours.
        m_bmpBackdrop.CreateCompatibleBitmap(&parentDC, width, height);
        m_pOldBackdropBmp = m_dcBackdrop.SelectObject(m_bmpBackdrop);
        m_dcBackdrop.BitBlt(0, 0, width, height, &parentDC, window.left, window.top, SRCCOPY);
    }
    pDC->BitBlt(0, 0, width, height, &m_dcBackdrop, 0, 0, SRCCOPY);
}
