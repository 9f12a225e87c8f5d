#!/usr/bin/env bash
# Runs a command on a private Xvfb display and stops exactly that server afterwards,
# together with the project's Wine server, which would otherwise outlive the display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}

scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
stop() {
  WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap stop EXIT

for _ in $(seq 200); do
  [ -s "$scratch/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$scratch/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$scratch/display" ] || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$scratch/display")"
# Wine's server and its background processes (services, device host, RPC, the desktop)
# start with the first Windows program and keep that program's output pipes open while they
# run, so a test's run would last until the last Wine program on the display ends. Started
# here, for the whole run, they hold none of a test's pipes, and each test's run ends with
# its own program. The prefix is made first, if need be, for the same reason: making it
# takes far longer than any test may.
"$root/scripts/wine-prefix.sh"
wineserver -w # a server still ending from the prefix's set-up
wineserver -p
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine cmd /c exit </dev/null >/dev/null 2>&1
"$@"
