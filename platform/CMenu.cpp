/*
 * Loads a menu resource in place of the menu held; FALSE on failure.
 */
#include "platform/CMenu.h"

#include "platform/CWinApp.h"

BOOL CMenu::LoadMenu(UINT resourceId) {
    m_menu.reset(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId)));
    return m_menu ? TRUE : FALSE;
}
