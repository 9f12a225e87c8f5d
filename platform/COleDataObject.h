// Reads data from the OLE clipboard.
#ifndef VERINUM_PLATFORM_COLEDATAOBJECT_H
#define VERINUM_PLATFORM_COLEDATAOBJECT_H

#include "platform/ComPtr.h"

#include <ole2.h>

class COleDataObject {
public:
    BOOL AttachClipboard();
    // A block of that format owned by the caller, or null when the clipboard has none.
    HGLOBAL GetGlobalData(CLIPFORMAT format);

private:
    ComPtr<IDataObject> m_data;
};

#endif
