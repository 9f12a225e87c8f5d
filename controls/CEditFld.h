// The card-number field: only digits and separators can be typed, Enter asks the dialog
// for a check, and every change of the text greys all logos and empties the result.
#ifndef VERINUM_CONTROLS_CEDITFLD_H
#define VERINUM_CONTROLS_CEDITFLD_H

#include "controls/LogoBitmaps.h"
#include "platform/CEdit.h"

class CEditFld : public CEdit {
public:
    // The grey logos that a change of the text puts back, at the dialog's DPI.
    LogoBitmaps& GreyLogos() { return m_bmpGrey; }

protected:
    UINT OnGetDlgCode();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChange();
    void OnDpiChangedAfterParent();

    DECLARE_MESSAGE_MAP()

private:
    LogoBitmaps m_bmpGrey;
};

#endif
