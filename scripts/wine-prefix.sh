#!/usr/bin/env bash
# Creates the project's own Wine prefix once. The Mono and Gecko installers are switched
# off so that no installer window ever appears; the browser control works without Gecko.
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
