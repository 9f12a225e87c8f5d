#include "app/CVerinumDlg.h"

#include "app/CAboutDlg.h"
#include "app/WebAddresses.h"
#include "core/CardVerdict.h"
#include "core/IssuerTable.h"
#include "platform/COleDataObject.h"
#include "platform/COleDataSource.h"
#include "platform/CMenu.h"
#include "platform/CWinApp.h"
#include "platform/ComPtr.h"
#include "platform/Dpi.h"
#include "res/resource.h"
#include "web/InitBanner.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {
// The window's small icon measures this at 100 %.
constexpr int kSmallIconSize = 16;

// The family whose logo a control shows: the controls are the table's own logos.
const Issuer& IssuerOfLogo(int logoControlId) {
    return *std::find_if(kIssuers.begin(), kIssuers.end(), [logoControlId](const Issuer& issuer) {
        return issuer.logoControlId == logoControlId;
    });
}
} // namespace

BEGIN_MESSAGE_MAP(CVerinumDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_HELPINFO()
ON_WM_DPICHANGED()
ON_BN_CLICKED(IDC_CUT, OnCutButton)
ON_BN_CLICKED(IDC_COPY, OnCopyButton)
ON_BN_CLICKED(IDC_PASTE, OnPasteButton)
ON_BN_CLICKED(IDC_CLEAR, OnClearButton)
ON_BN_CLICKED(IDC_ABOUT, OnAboutButton)
ON_BN_CLICKED(IDC_CHECK, OnCheck)
END_MESSAGE_MAP()

CVerinumDlg::CVerinumDlg(CWnd* pParent)
    : CDialog(IDD_VERINUM_DIALOG, pParent),
      m_hIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME))),
      m_smallIcon(ScaledImage::Icon(IDI_SMALLICON, kSmallIconSize)),
      // Without it the banner still loads, with the control's own border and menus.
      m_pWebHost(new (std::nothrow) CWebCtrlInterFace) {
    if (m_pWebHost)
        m_pWebHost->AddRef();
}

CVerinumDlg::~CVerinumDlg() {
    // The logo controls show bitmaps that members own: the window goes before they do.
    DestroyWindow();
    if (m_pWebHost) {
        m_pWebHost->Release();
        m_pWebHost = nullptr;
    }
}

void CVerinumDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NUMBER, m_editNumber);
    DDX_Control(pDX, IDC_BANNER, m_browser);
}

BOOL CVerinumDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // The window destroys its menu with itself.
    CMenu menu;
    menu.LoadMenu(IDR_MAINMENU);
    SetMenu(&menu);
    menu.Detach();

    const UINT dpi = GetWindowDpi(m_hWnd);
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    LoadSmallIcon(dpi);

    m_btnCut.SubclassDlgItem(IDC_CUT, this);
    m_btnCut.LoadIcons(IDI_CUT);
    m_btnCopy.SubclassDlgItem(IDC_COPY, this);
    m_btnCopy.LoadIcons(IDI_COPY);
    m_btnPaste.SubclassDlgItem(IDC_PASTE, this);
    m_btnPaste.LoadIcons(IDI_PASTE);
    m_btnClear.SubclassDlgItem(IDC_CLEAR, this);
    m_btnClear.LoadIcons(IDI_CLEAR);
    // The layout has no About button: this binding finds no control, and the About box is
    // reached from the menu and F1 only.
    m_btnAbout.SubclassDlgItem(IDC_ABOUT, this);
    m_btnAbout.LoadIcons(IDI_ABOUT);
    m_btnCheck.SubclassDlgItem(IDC_CHECK, this);
    m_btnCheck.LoadIcons(IDI_CHECK);

    m_staticResult.SubclassDlgItem(IDC_RESULT, this);
    for (size_t i = 0; i < kLogoControls.size(); ++i) {
        const Issuer& issuer = IssuerOfLogo(kLogoControls[i].controlId);
        m_logos[i].SubclassDlgItem(static_cast<UINT>(issuer.logoControlId), this);
        m_logos[i].Describe(issuer.name, m_bmpLogo, issuer.colourBitmapId);
    }
    // The template's logos are drawn for 100 %. The field's grey ones, drawn for the
    // window's DPI, take their place, so that a change of scale finds every logo among the
    // bitmaps that the dialog and the field hold.
    m_bmpLogo.ChangeDpi(dpi, m_hWnd);
    m_editNumber.GreyLogos().ChangeDpi(dpi, m_hWnd);
    for (const LogoControl& logo : kLogoControls) {
        const HBITMAP grey = m_editNumber.GreyLogos().Get(logo.greyBitmapId);
        ::SendDlgItemMessageA(m_hWnd, logo.controlId, STM_SETIMAGE, IMAGE_BITMAP,
                              reinterpret_cast<LPARAM>(grey));
    }

    // Listening before the page is asked for, so that no failure of its load goes unseen.
    m_browser.ShowPanelWhenLoadsFail(BANNER_URL);
    InitBanner(m_browser, m_pWebHost);

    m_editNumber.SetFocus();
    return FALSE; // the focus is set
}

BOOL CVerinumDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case ID_MENU_EXIT:
        DestroyWindow();
        return TRUE;
    case ID_MENU_ABOUT:
        ShowAboutBox();
        return TRUE;
    case ID_MENU_CUT:
        // The field is emptied only once its text is safely on the clipboard.
        if (CopyNumberToClipboard())
            m_editNumber.SetWindowText("");
        return TRUE;
    case ID_MENU_COPY:
        CopyNumberToClipboard();
        return TRUE;
    case ID_MENU_PASTE:
        PasteNumber();
        return TRUE;
    case ID_MENU_CLEAR:
        m_editNumber.SetWindowText("");
        m_staticResult.SetWindowText("");
        m_staticResult.Invalidate(TRUE);
        return TRUE;
    case ID_MENU_CHECK:
        OnCheck();
        return TRUE;
    case ID_MENU_ONLINEHELP:
        ::ShellExecuteA(nullptr, "open", HELP_URL, nullptr, nullptr, SW_SHOWMAXIMIZED);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CVerinumDlg::OnCheck() {
    CString text;
    m_editNumber.GetWindowText(text);
    const CardVerdict verdict = EvaluateCard(text.View());
    m_staticResult.SetWindowText(verdict.message);
    m_staticResult.AnnounceText();
    if (verdict.logoControlId == 0)
        return;
    // A check never greys a logo: only a change of the text does.
    if (HBITMAP colour = m_bmpLogo.Get(verdict.colourBitmapId)) {
        ::SendDlgItemMessageA(m_hWnd, verdict.logoControlId, STM_SETIMAGE, IMAGE_BITMAP,
                              reinterpret_cast<LPARAM>(colour));
    }
}

void CVerinumDlg::LoadSmallIcon(UINT dpi) {
    m_smallIcon.Load(dpi, [this](HANDLE icon) {
        m_hSmallIcon = static_cast<HICON>(icon);
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon));
    });
}

// The controls follow the scale themselves; the dialog's own images are its small icon and
// the colour logos that checks have lit.
void CVerinumDlg::OnDpiChanged(UINT nDpiX, UINT nDpiY, RECT* pRect) {
    CDialog::OnDpiChanged(nDpiX, nDpiY, pRect);
    LoadSmallIcon(nDpiX);
    m_bmpLogo.ChangeDpi(nDpiX, m_hWnd);
}

bool CVerinumDlg::CopyNumberToClipboard() {
    CString text;
    m_editNumber.GetWindowText(text);
    const size_t size = static_cast<size_t>(text.GetLength()) + 1;

    auto source = ComPtr<COleDataSource>::Adopt(new COleDataSource);
    UniqueHGlobal block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size));
    if (!block)
        return false;
    {
        LockedGlobal locked(block.get());
        if (!locked.Data())
            return false;
        std::memcpy(locked.Data(), text.GetString(), size);
    }
    source->CacheGlobalData(CF_TEXT, block.release());
    return source->SetClipboard() == TRUE;
}

void CVerinumDlg::PasteNumber() {
    CString text;
    COleDataObject clipboard;
    if (clipboard.AttachClipboard()) {
        UniqueHGlobal block(clipboard.GetGlobalData(CF_TEXT));
        LockedGlobal locked(block.get());
        if (const auto* data = static_cast<const char*>(locked.Data())) {
            // The block's own size bounds the read, even without a terminating NUL.
            const size_t length = strnlen(data, locked.Size());
            text = CString(data, static_cast<int>(length));
        }
    }
    // The whole text is replaced, unfiltered; no text on the clipboard empties the field.
    m_editNumber.SetWindowText(text);
}

void CVerinumDlg::ShowAboutBox() {
    CAboutDlg dlg;
    dlg.DoModal();
}

void CVerinumDlg::OnCutButton() {
    SendMessage(WM_COMMAND, ID_MENU_CUT, 0);
}

void CVerinumDlg::OnCopyButton() {
    SendMessage(WM_COMMAND, ID_MENU_COPY, 0);
}

void CVerinumDlg::OnPasteButton() {
    SendMessage(WM_COMMAND, ID_MENU_PASTE, 0);
}

void CVerinumDlg::OnClearButton() {
    m_editNumber.SetWindowText("");
    m_staticResult.SetWindowText("");
}

void CVerinumDlg::OnAboutButton() {
    SendMessage(WM_COMMAND, ID_MENU_ABOUT, 0);
}

void CVerinumDlg::OnSysCommand(UINT, LPARAM) {
    Default();
}

void CVerinumDlg::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = ::GetSystemMetrics(SM_CXICON);
    const int iconHeight = ::GetSystemMetrics(SM_CYICON);
    RECT client;
    GetClientRect(&client);
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CVerinumDlg::OnQueryDragIcon() {
    return m_hIcon;
}

BOOL CVerinumDlg::OnHelpInfo(HELPINFO*) {
    ShowAboutBox();
    return FALSE;
}
