/*
 * Opens the clipboard, copies its text into a string and closes it again.
 */
#include "tests/ui/support/ClipboardText.h"

#include <windows.h>

#include <cstring>

std::string ClipboardText() {
    if (!::OpenClipboard(nullptr))
        return "<clipboard busy>";
    std::string text = "<no text>";
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        const char* bytes = static_cast<const char*>(::GlobalLock(data));
        // The block's size bounds the search, since a terminating zero may be absent.
        text.assign(bytes, strnlen(bytes, ::GlobalSize(data)));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}
