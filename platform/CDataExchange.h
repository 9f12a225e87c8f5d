#ifndef VERINUM_PLATFORM_CDATAEXCHANGE_H
#define VERINUM_PLATFORM_CDATAEXCHANGE_H

#include <windows.h>

class CWnd;

struct CDataExchange {
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Ties a member object to the dialog's control with that id (once).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

#endif
