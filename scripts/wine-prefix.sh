#!/usr/bin/env bash
# Creates the project's own Wine prefix once, and brings an existing one up to date. The
# Mono and Gecko installers are switched off so that no installer window ever appears; the
# browser control works without Gecko.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$(dirname "$WINEPREFIX")"
# Several test programs may start at once; only one of them creates the prefix.
exec 9>"$WINEPREFIX.lock"
flock 9
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  # Windows are drawn by Wine itself, not handed to an X window manager: the test displays
  # have none, and Wine would wait two seconds for one at every window it hides.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
fi
# Wine's own fonts, Marlett among them, which draws the caption buttons and the menus' check
# marks (without it they show as the letters "0 1 r"). Debian's Wine 8 puts them in
# /usr/share/wine/fonts (package fonts-wine) but looks for them at the NT path
# Z:\usr\share\wine\../fonts, whose last part is no valid name, so it never finds them.
# The prefix's Fonts folder, which Wine does read, links to them; a prefix made before
# this step gets the links at its next use.
fonts=$WINEPREFIX/drive_c/windows/Fonts
for font in /usr/share/wine/fonts/*; do
  [ -f "$font" ] || continue
  link=$fonts/${font##*/}
  [ -e "$link" ] || [ -L "$link" ] || ln -s "$font" "$link"
done
# A steady caret, which does not blink: a picture or a capture of a focused field is then the
# same whenever it is taken. Once per prefix, a prefix made before this step included.
if [ ! -f "$WINEPREFIX/.steady-caret" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /d -1 /f >/dev/null 2>&1
  touch "$WINEPREFIX/.steady-caret"
fi
