/*
 * Runs the whole session inside InitInstance, so FALSE goes back after success as well as failure.
 */
#include "app/CVerinumApp.h"

#include "app/CVerinumDlg.h"
#include "platform/AfxMessageBox.h"
#include "platform/AfxOle.h"

BOOL CVerinumApp::InitInstance() {
    if (!AfxOleInit()) {
        AfxMessageBox("Failed OLE");
        return FALSE;
    }
    AfxEnableControlContainer();

    CVerinumDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The dialog is a local, so the pointer must not outlive it.
    m_pMainWnd = nullptr;
    return FALSE;
}
