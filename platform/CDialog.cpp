#include "platform/CDialog.h"

#include "platform/AfxMessageBox.h"
#include "platform/AfxOle.h"
#include "platform/COleControlSite.h"
#include "platform/CWinApp.h"
#include "platform/Dpi.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_WM_DPICHANGED()
VERINUM_ON_MESSAGE(WM_QUERYUISTATE, result = self.OnQueryUIState(); return true;)
ON_WM_SYSCOLORCHANGE()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    if (!control.GetSafeHwnd())
        control.SubclassDlgItem(static_cast<UINT>(id), pDX->m_pDlgWnd);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange{this, saveAndValidate};
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
    // Once subclassed, the dialog's messages reach its object through CWnd's window
    // procedure; this procedure only ties the two together and runs OnInitDialog.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    dialog->SubclassWindow(hwnd);
    try {
        // Before OnInitDialog, so that its data exchange can bind them.
        dialog->CreateHostedControls();
        // The template's face was chosen for the DPI the window was expected to have; the
        // window may have come up on a monitor of another.
        dialog->UseFontForDpi(GetWindowDpi(hwnd), false);
        return dialog->OnInitDialog();
    } catch (...) {
        // Nothing may cross the dialog manager's frames that called us.
        AfxReportCaughtException();
    }
    return TRUE;
}

HWND CDialog::FindOwner() const {
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hwnd = owner && owner != this ? owner->GetSafeHwnd() : nullptr;
    return hwnd ? ::GetAncestor(hwnd, GA_ROOT) : nullptr;
}

BOOL CDialog::CreateIndirect(HWND owner) {
    DialogTemplate dialogTemplate;
    if (!dialogTemplate.Load(AfxGetResourceHandle(), m_templateId, GetWindowDpi(owner)))
        return FALSE;
    m_pCreatingTemplate = &dialogTemplate;
    m_templateFace = dialogTemplate.Face();
    m_templatePointSize = dialogTemplate.PointSize();
    ::CreateDialogIndirectParamA(AfxGetResourceHandle(), dialogTemplate.Get(), owner, &DialogProc,
                                 reinterpret_cast<LPARAM>(this));
    m_pCreatingTemplate = nullptr;
    return m_hWnd != nullptr;
}

void CDialog::CreateHostedControls() {
    if (!m_pCreatingTemplate || !AfxControlContainerEnabled())
        return;
    // Walks the dialog manager's items in tab order; each control goes in after the items
    // that preceded it in the template. A control that cannot be created is left out, and
    // the dialog works on without it.
    HWND previous = HWND_TOP;
    HWND next = ::GetWindow(m_hWnd, GW_CHILD);
    int passed = 0;
    for (const HostedItem& item : m_pCreatingTemplate->HostedItems()) {
        for (; passed < item.itemsBefore && next; ++passed) {
            previous = next;
            next = ::GetWindow(next, GW_HWNDNEXT);
        }
        CLSID classId;
        if (FAILED(::CLSIDFromString(item.classId.c_str(), &classId)))
            continue;
        RECT rect = item.dialogUnits;
        ::MapDialogRect(m_hWnd, &rect);
        const HWND control = COleControlSite::Create(classId, "", item.style, item.exStyle, rect,
                                                     m_hWnd, static_cast<UINT>(item.id));
        if (!control)
            continue;
        ::SetWindowPos(control, previous, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        previous = control;
    }
}

BOOL CDialog::Create(CWnd* parent) {
    m_pParentWnd = parent;
    return CreateIndirect(FindOwner());
}

INT_PTR CDialog::DoModal() {
    const HWND owner = FindOwner();
    if (owner && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        m_disabledOwner = owner;
    }

    m_modalResult = -1;
    if (CreateIndirect(owner)) {
        if (!::IsWindowVisible(m_hWnd))
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
        RunModalLoop();
    }

    // Already done by EndDialog, unless the window was destroyed outright.
    EnableOwner();
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
    if (owner)
        ::SetActiveWindow(owner);
    return m_modalResult;
}

void CDialog::EndDialog(int result) {
    m_modalResult = result;
    m_continueModal = false;
    // The owner first, as the system's dialog manager does it: hiding the box hands the
    // activation to the next enabled window, which must be the owner and not a window of
    // another program behind it.
    EnableOwner();
    if (m_hWnd)
        ::ShowWindow(m_hWnd, SW_HIDE);
}

void CDialog::EnableOwner() {
    if (m_disabledOwner)
        ::EnableWindow(m_disabledOwner, TRUE);
    m_disabledOwner = nullptr;
}

void CDialog::RunModalLoop() {
    m_continueModal = true;
    MSG msg;
    // Ends with EndDialog, or when the window is destroyed outright.
    while (m_continueModal && m_hWnd) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!WalkPreTranslateTree(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // Tab and Alt are the keys that move the focus around a dialog.
    const bool focusKey =
        (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) || msg->message == WM_SYSKEYDOWN;
    if (focusKey && !m_bFocusCues) {
        m_bFocusCues = true;
        SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    }
    return ::IsDialogMessageA(m_hWnd, msg);
}

void CDialog::OnSysColorChange() {
    Default();
    // Only top-level windows hear of new system colours; the controls that keep colours of
    // their own hear it from here, and everything is drawn again in the new ones.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageA(child, WM_SYSCOLORCHANGE, 0, 0);
    RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CDialog::OnQueryUIState() {
    // Wine keeps no state of its own here and always shows the focus; Windows hides it
    // until the keyboard is used, and so does this answer, in both.
    const auto state = Default();
    return m_bFocusCues ? state : state | UISF_HIDEFOCUS;
}

void CDialog::OnDpiChanged(UINT nDpiX, UINT, RECT* pRect) {
    SetWindowDpi(m_hWnd, nDpiX);
    // Windows 10's dialog manager lays the controls out again in a font of the new size,
    // but in the template's face.
    Default();
    ::SetWindowPos(m_hWnd, nullptr, pRect->left, pRect->top, pRect->right - pRect->left,
                   pRect->bottom - pRect->top, SWP_NOZORDER | SWP_NOACTIVATE);
    UseFontForDpi(nDpiX, true);
    // Windows 10 tells each control once the dialog has moved; Wine does not. A control that
    // is told twice finds nothing left to do the second time.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageA(child, WM_DPICHANGED_AFTERPARENT, 0, 0);
}

void CDialog::UseFontForDpi(UINT dpi, bool always) {
    LOGFONTA font{};
    const auto made = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (m_templateFace.empty() || !made || !::GetObjectA(made, sizeof(font), &font))
        return;
    const std::wstring wideFace = DialogFaceForDpi(m_templateFace, dpi);
    const std::string face(wideFace.begin(), wideFace.end());
    // As the dialog manager makes a template's font.
    const LONG height = -::MulDiv(m_templatePointSize, static_cast<int>(dpi), 72);
    if (!always && font.lfHeight == height && face == font.lfFaceName)
        return;
    font.lfHeight = height;
    font.lfWidth = 0;
    lstrcpynA(font.lfFaceName, face.c_str(), LF_FACESIZE);
    CFont scaled;
    if (!scaled.CreateFontIndirect(&font))
        return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(scaled.GetSafeHandle()), TRUE);
    // The controls have let go of the font they had.
    m_font = std::move(scaled);
}

void CDialog::OnNcDestroy() {
    ForgetWindowDpi(m_hWnd);
    Default();
    // Every control has gone, and with it every use of the dialog's font.
    m_font.DeleteObject();
}
