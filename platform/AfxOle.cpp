/*
 * Keeps two process-wide flags, without locking: OLE started here, and control hosting enabled.
 */
#include "platform/AfxOle.h"

#include <ole2.h>

namespace {
bool g_oleStarted = false;
bool g_controlContainer = false;
} // namespace

BOOL AfxOleInit() {
    // S_FALSE counts as success too, and likewise has to be balanced by OleUninitialize.
    if (!g_oleStarted)
        g_oleStarted = SUCCEEDED(::OleInitialize(nullptr));
    return g_oleStarted ? TRUE : FALSE;
}

void AfxOleTerm() {
    if (!g_oleStarted)
        return;
    ::OleFlushClipboard();
    ::OleUninitialize();
    g_oleStarted = false;
}

void AfxEnableControlContainer() {
    g_controlContainer = true;
}

bool AfxControlContainerEnabled() {
    return g_controlContainer;
}
