#ifndef VERINUM_PLATFORM_CMENU_H
#define VERINUM_PLATFORM_CMENU_H

#include "platform/UniqueHandle.h"

#include <windows.h>

class CMenu {
public:
    BOOL LoadMenu(UINT resourceId);
    HMENU GetSafeHmenu() const { return m_menu.get(); }
    // Hands the menu over, for instance to the window it was attached to, which then
    // destroys it with itself.
    HMENU Detach() { return m_menu.release(); }

private:
    UniqueHandle<HMENU, &::DestroyMenu> m_menu;
};

#endif
