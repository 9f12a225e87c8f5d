#!/bin/bash
# Runs in the test machine for one test run. It mounts the project at the same path as on
# the host, so that every path a test names means the same file there; starts an X server
# and a persistent Wine server, so that each test pays only for its own process; says it is
# ready; then runs the host's jobs one at a time until the host asks it to stop.
#
# A job is a folder /jobs/queue/NAME.job holding argv and env (NUL-separated), cwd, timeout
# (seconds) and, optionally, stdin. The agent writes stdout and stderr into it, and last the
# exit status into `status`.
set -uo pipefail
export PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 DISPLAY=:0
# A program that crashes ends at once with Wine's one-line report: the debugger would print
# a backtrace, but under emulation it takes longer to load than any test may run, and the
# crashed program waits for it.
export WINEPREFIX=/root/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

root=$(cat /jobs/root)
mkdir -p "$root"
# Through the page cache: Wine opens files non-blocking, and an uncached 9p read of such a
# file returns at most one message (500 KB), so a larger program would load with pages of
# zeros and crash at the first instruction there. Nothing on the host changes the project
# while a machine runs; what the machine writes reaches the host before each job's status.
mount -t 9p -o trans=virtio,version=9p2000.L,msize=524288,cache=loose src "$root" || exit 1

Xvfb :0 -screen 0 1280x1024x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
for _ in $(seq 600); do
  [ -S /tmp/.X11-unix/X0 ] && break
  sleep 0.1
done
[ -S /tmp/.X11-unix/X0 ] || { cat /tmp/xvfb.log; exit 1; }
wineserver -p
# Wine's first program in a prefix starts its services; that belongs to the boot, not to
# whichever test comes first.
wine cmd /c exit
touch /jobs/ready

run_job() {
  local job=$1 argv env input=/dev/null
  mapfile -d '' -t argv <"$job/argv"
  mapfile -d '' -t env <"$job/env"
  [ -f "$job/stdin" ] && input=$job/stdin
  (cd "$(cat "$job/cwd")" && exec env "${env[@]}" timeout -k 10 "$(cat "$job/timeout")" "${argv[@]}") \
    <"$input" >"$job/stdout" 2>"$job/stderr"
  local status=$?
  sync
  echo "$status" >"$job/status.new"
  mv "$job/status.new" "$job/status"
}

while [ ! -e /jobs/stop ]; do
  ran=
  for job in /jobs/queue/*.job; do
    [ -d "$job" ] && [ ! -e "$job/status" ] || continue
    run_job "$job"
    ran=1
    break
  done
  [ -n "$ran" ] || sleep 0.1
done
wineserver -k
