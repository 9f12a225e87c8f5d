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
runs=$(dirname "$template")

# Seconds that a Wine server may take to end once asked: with both cores busy it takes under
# a second. The sweep's wait holds the lock of the folder of copies, so every run that begins
# meanwhile waits with it.
server_grace=5

# The Wine servers of a prefix, by their process ids: each takes its prefix from its
# environment.
servers_of() {
  local proc name
  for proc in /proc/[0-9]*; do
    { read -rd '' name <"$proc/cmdline"; } 2>/dev/null || continue
    [[ ${name##*/} == wineserver* ]] || continue
    if grep -qzxF "WINEPREFIX=$1" "$proc/environ" 2>/dev/null; then
      echo "${proc#/proc/}"
    fi
  done
}

# A copy's Wine server and its programs, then the copy. Its server and programs are ended and
# waited for first: a server left without its prefix would never end. A server that does
# not end when asked (a hung one) is ended by force. A copy whose server never started (a run
# killed while copying) has none to end.
remove_copy() {
  local prefix=$1/prefix status=0 server
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix timeout --foreground "$server_grace" wineserver -w 2>/dev/null || status=$?
  if [ "$status" = 124 ]; then
    for server in $(servers_of "$prefix"); do
      echo "with-own-wine: the Wine server of $prefix (process $server) did not end" \
        "within $server_grace s of being asked to; ending it" >&2
      kill -KILL "$server" 2>/dev/null || true
    done
  fi
  rm -rf "$1"
}

# Each run locks its copy's folder for as long as it lasts (this shell alone: no process it
# starts inherits the lock, so none that outlives a killed run holds it). A folder that
# nobody locks belongs to a run that was killed (kill -9, the OOM killer) and is removed here.
# Both happen under one lock, the folder that holds the copies, so that no run takes
# another's new folder, not yet locked, for one that was left.
exec 7<"$runs"
flock 7
for left in "$runs"/wine-run.*/; do
  [ -d "$left" ] || continue
  exec 8<"$left"
  ! flock -n 8 || remove_copy "${left%/}"
  exec 8<&-
done
own=$(mktemp -d "$runs/wine-run.XXXXXX")
exec 8<"$own"
flock 8
exec 7>&-

# Ended by a signal, it still waits for the command in hand (a copy half made goes on being
# written until cp ends), then removes what it made; the command's own status is kept.
stop() {
  local status=$?
  set +e
  remove_copy "$own"
  exit "$status"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
# The template's own lock, taken as wine-prefix.sh takes it: no copy of a half-made prefix,
# and none before the template's Wine server has ended, as only then has it written out
# what wine-prefix.sh set in the registry.
(flock 9 && WINEPREFIX=$template wineserver -w && cp -a "$template" "$own/prefix") 8<&- 9>"$template.lock"
export WINEPREFIX=$own/prefix

# Wine's server and its background processes (services, device host, RPC, the desktop)
# start with the first Windows program and keep that program's output pipes open while they
# run, so a test's run would last until the last Wine program on the display ends. Started
# here, for the whole run, they hold none of the command's pipes, and each test's run ends
# with its own program. Nor do they hold this script's: a server that outlives a killed run
# until the next run's sweep would keep its caller's pipe (make test | tee log) from ending.
# The desktop ends a second after its last program, and the next program's start makes it
# anew, holding that program's pipes for a second after it ends: so a console program that
# waits for input that never comes keeps it for the whole run. It reads a pipe of its own
# that nobody writes to, and ends with the copy's server.
wineserver -p 8<&- </dev/null >/dev/null 2>&1
keep=$own/keep-desktop
mkfifo "$keep"
exec 6<>"$keep"
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine cmd /q /k <&6 >/dev/null 2>&1 6<&- 8<&- &
exec 6<&-
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine cmd /c exit </dev/null >/dev/null 2>&1 8<&-
"$@" 8<&-
