// A dialog template from the program's resources, with its ActiveX items taken out: the
// dialog manager knows no window class written as a {CLSID}, so such items are created as
// hosted controls once the dialog exists. Above 150 % a raster typeface that has no size
// large enough gives way to its scalable twin.
#ifndef VERINUM_PLATFORM_DIALOGTEMPLATE_H
#define VERINUM_PLATFORM_DIALOGTEMPLATE_H

#include <windows.h>

#include <string>
#include <vector>

// The face a dialog whose template names `face` is shown in at that DPI.
std::wstring DialogFaceForDpi(const std::wstring& face, UINT dpi);

struct HostedItem {
    int id;
    DWORD style;
    DWORD exStyle;
    RECT dialogUnits;    // left, top, right, bottom in dialog units
    std::wstring classId; // "{8856F961-...}"
    // How many of the items left to the dialog manager come before it: its place in the
    // tab order. (An id would not do: several labels may share id -1.)
    int itemsBefore;
};

class DialogTemplate {
public:
    // False when the resource is missing or malformed. The dialog is to be shown at `dpi`.
    bool Load(HINSTANCE module, UINT templateId, UINT dpi = USER_DEFAULT_SCREEN_DPI);

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_data.data()); }
    const std::vector<HostedItem>& HostedItems() const { return m_hosted; }
    // The template's font, as written in it (no face and 0 when it names none).
    const std::wstring& Face() const { return m_face; }
    WORD PointSize() const { return m_pointSize; }

    // Parses and rebuilds a template image; exposed for tests of the parser.
    bool Parse(const BYTE* data, size_t size, UINT dpi = USER_DEFAULT_SCREEN_DPI);

private:
    std::vector<DWORD> m_data; // DWORD-aligned, as the dialog manager requires
    std::vector<HostedItem> m_hosted;
    std::wstring m_face;
    WORD m_pointSize = 0;
};

#endif
