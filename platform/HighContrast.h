// Whether the user has asked for high contrast, so that whatever the program colours
// itself takes the system's colours instead.
#ifndef VERINUM_PLATFORM_HIGHCONTRAST_H
#define VERINUM_PLATFORM_HIGHCONTRAST_H

#include <windows.h>

// Windows' high-contrast setting, or system colours of that kind: window text at 7:1 or
// more on the window, and the buttons' face the window's own colour, as every high-contrast
// theme sets them and no ordinary scheme does. The second serves where the setting itself
// cannot be changed (Wine), and for a palette set by hand.
bool IsHighContrast();

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white), by their
// relative luminance as the accessibility guidelines for the web define it.
double ContrastRatio(COLORREF a, COLORREF b);

#endif
