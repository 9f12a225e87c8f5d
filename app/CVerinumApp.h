#ifndef VERINUM_APP_CVERINUMAPP_H
#define VERINUM_APP_CVERINUMAPP_H

#include "platform/CWinApp.h"

// Starts OLE, runs the main dialog, and ends when it closes.
class CVerinumApp : public CWinApp {
public:
    BOOL InitInstance() override;
};

#endif
