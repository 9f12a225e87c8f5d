// Reads the clipboard as another program would. Depends on nothing but Win32, so that the
// end-to-end probe can use it too.
#ifndef VERINUM_TESTS_UI_SUPPORT_CLIPBOARDTEXT_H
#define VERINUM_TESTS_UI_SUPPORT_CLIPBOARDTEXT_H

#include <string>

// The clipboard's CF_TEXT, read within its block; "<no text>" when it holds none and
// "<clipboard busy>" when it cannot be opened.
std::string ClipboardText();

#endif
