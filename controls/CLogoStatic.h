// An issuer's logo as screen readers meet it: a picture named by its issuer, checked while
// it shows the issuer's colour bitmap (lit) and unavailable while it shows the grey one.
#ifndef VERINUM_CONTROLS_CLOGOSTATIC_H
#define VERINUM_CONTROLS_CLOGOSTATIC_H

#include "controls/LogoBitmaps.h"
#include "platform/CStatic.h"

class CLogoStatic : public CStatic {
public:
    // The issuer's name, and where the colour bitmap that lights the logo is kept.
    void Describe(const char* issuer, LogoBitmaps& colour, int colourBitmapId);

protected:
    LRESULT OnGetObject(DWORD dwFlags, DWORD dwObjectId);

    DECLARE_MESSAGE_MAP()

private:
    const char* m_issuer = "";
    LogoBitmaps* m_colour = nullptr;
    int m_colourBitmapId = 0;
};

#endif
