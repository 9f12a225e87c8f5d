// Start-up of the banner: the host object becomes the browser's client site, then the
// browser is asked once for the banner page.
#ifndef VERINUM_WEB_INITBANNER_H
#define VERINUM_WEB_INITBANNER_H

#include "web/CWebBrowser2.h"

#include <ole2.h>

// `host` may be null: the page then loads with the control's own look. Without a control
// behind the wrapper nothing happens. Keeps no interface pointer.
void InitBanner(CWebBrowser2& browser, IOleClientSite* host);

#endif
