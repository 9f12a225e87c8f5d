// OLE for the user-interface thread, and the switch for hosting ActiveX controls in dialogs.
#ifndef VERINUM_PLATFORM_AFXOLE_H
#define VERINUM_PLATFORM_AFXOLE_H

#include <windows.h>

// Starts OLE as a single-threaded apartment; FALSE when it cannot start.
BOOL AfxOleInit();
// Hands the clipboard's data over to the system, so that it outlives the program, and
// shuts OLE down; only when AfxOleInit succeeded.
void AfxOleTerm();

void AfxEnableControlContainer();
bool AfxControlContainerEnabled();

#endif
