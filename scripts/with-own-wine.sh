#!/usr/bin/env bash
# Runs a command with a Wine prefix and a Wine server of its own: a fresh copy of the
# project's prefix, removed afterwards. A Wine server serves one prefix, so two runs in one
# folder (the program while the tests run, two test runs) then neither wait on each other's
# server nor end each other's Wine programs, and what one run writes into its prefix (the
# registry, files in C:\windows) never reaches another.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
template=${WINEPREFIX:-$root/build/wineprefix}
WINEPREFIX=$template "$root/scripts/wine-prefix.sh"

own=$(mktemp -d "$(dirname "$template")/wine-run.XXXXXX")
stop() {
  WINEPREFIX=$own/prefix wineserver -k 2>/dev/null || true
  rm -rf "$own"
}
trap stop EXIT
# The template's own lock, taken as wine-prefix.sh takes it: no copy of a half-made prefix.
(flock 9 && cp -a "$template" "$own/prefix") 9>"$template.lock"
export WINEPREFIX=$own/prefix

# Wine's server and its background processes (services, device host, RPC, the desktop)
# start with the first Windows program and keep that program's output pipes open while they
# run, so a test's run would last until the last Wine program on the display ends. Started
# here, for the whole run, they hold none of the command's pipes, and each test's run ends
# with its own program.
wineserver -p
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine cmd /c exit </dev/null >/dev/null 2>&1
"$@"
