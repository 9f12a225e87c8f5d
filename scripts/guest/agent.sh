#!/bin/bash
# Runs in the test machine for one test run. It mounts the project (and the build tree, when
# that lies elsewhere) at the same path as on the host, so that every path a test names
# means the same file there. It then sets up two slots, one for each of the machine's
# processors, each with an X server and a Wine prefix with its persistent Wine server, so
# that each test pays only for its own process and two tests never share a display, a
# clipboard or a foreground window; says it is ready once both slots listen; then runs the
# host's jobs, one at a time in each slot, until the host ends the machine.
#
# A job is a folder /jobs/queue/NAME.job holding argv and env (NUL-separated), cwd, timeout
# and silence (seconds) and, optionally, stdin. The agent writes stdout and stderr into it,
# and last the exit status into `status`. A job ends at its timeout, or sooner when it has
# printed nothing for `silence` seconds; then the agent also leaves `silent` there. The host
# names each job on the serial port of a slot (ttyS1, ttyS2), and the agent writes the name
# back there when the job has ended: both sides sleep in between.
set -uo pipefail
export PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8
# A program that crashes ends at once with Wine's one-line report: the debugger would print
# a backtrace, but under emulation it takes longer to load than any test may run, and the
# crashed program waits for it.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

# Through the page cache: Wine opens files non-blocking, and an uncached 9p read of such a
# file returns at most one message (500 KB), so a larger program would load with pages of
# zeros and crash at the first instruction there. Nothing on the host changes the project
# while a machine runs; what the machine writes reaches the host before each job's status.
while read -r tag folder; do
  mkdir -p "$folder"
  mount -t 9p -o trans=virtio,version=9p2000.L,msize=524288,cache=loose "$tag" "$folder" || exit 1
done </jobs/mounts

slots=(0 1)

# The display and the prefix of a slot; the disk's prefix is slot 0's.
use_slot() {
  export DISPLAY=:$1 WINEPREFIX=/root/prefix
  [ "$1" = 0 ] || WINEPREFIX=/root/prefix$1
}

set_up_slot() {
  use_slot "$1"
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"/tmp/xvfb$1.log" 2>&1 &
  for _ in $(seq 600); do
    [ -S "/tmp/.X11-unix/X$1" ] && break
    sleep 0.1
  done
  [ -S "/tmp/.X11-unix/X$1" ] || { cat "/tmp/xvfb$1.log"; return 1; }
  wineserver -p
  # The desktop ends a second after its last program, and each test's program would then
  # make it anew, which takes long under emulation: a console program that waits for input
  # that never comes keeps it for the machine's life.
  mkfifo "/tmp/keep-desktop$1"
  wine cmd /q /k <>"/tmp/keep-desktop$1" >/dev/null 2>&1 &
  # Wine's first program in a prefix starts its services; that belongs to the boot, not to
  # whichever test comes first.
  wine cmd /c exit
}

run_job() {
  local job=$1 argv env input=/dev/null
  mapfile -d '' -t argv <"$job/argv"
  mapfile -d '' -t env <"$job/env"
  [ -f "$job/stdin" ] && input=$job/stdin
  (exec 3>&- && cd "$(cat "$job/cwd")" && exec env "${env[@]}" timeout -k 10 "$(cat "$job/timeout")" "${argv[@]}") \
    <"$input" >"$job/stdout" 2>"$job/stderr" &
  local runner=$! status ended
  watch_output "$job" &
  local watcher=$!
  wait -n -p ended "$runner" "$watcher"
  status=$?
  if [ "$ended" = "$watcher" ]; then
    # Stood still: ended here, where the runner is still this shell's child, and reported
    # as a hang only if the signal is what ended it; a job that ended on its own at that
    # moment keeps its own status.
    kill -TERM "$runner"
    wait "$runner"
    status=$?
    ((status == 128 + 15)) && touch "$job/silent"
  else
    kill "$watcher"
    wait "$watcher"
  fi
  sync
  echo "$status" >"$job/status.new"
  mv "$job/status.new" "$job/status"
}

# Under emulation and load a test program's whole run takes minutes, and so does its limit;
# but every test reports as it goes (each case, each step), so a job whose output stands still
# for long hangs, and ends then. This returns once the output has stood still that long; the
# job's runner is its `timeout`, which passes the signal on.
watch_output() {
  local job=$1 sizes last="" since=$SECONDS silence
  silence=$(cat "$job/silence")
  while sleep 2; do
    sizes=$(stat -c %s "$job/stdout" "$job/stderr")
    if [ "$sizes" != "$last" ]; then
      last=$sizes since=$SECONDS
    elif ((SECONDS - since >= silence)); then
      return
    fi
  done
}

serve_slot() {
  use_slot "$1"
  local line=/dev/ttyS$(($1 + 1)) name job
  { exec 3<>"$line" && stty -F "$line" raw -echo 115200; } ||
    { echo "agent: slot $1 cannot use its line $line"; exit 1; }
  echo "$1" >&4
  exec 4>&-
  while IFS= read -r -u 3 name; do
    job=/jobs/queue/$name.job
    [ -d "$job" ] && [ ! -e "$job/status" ] && run_job "$job"
    echo "$name" >&3
  done
}

# Each further slot's prefix is a copy of the disk's, taken before any Wine runs in it.
for slot in "${slots[@]:1}"; do
  cp -a /root/prefix "/root/prefix$slot" || exit 1
done
# The X servers' socket folder, made once: two servers starting at once would race to make
# it, and the one that loses does not start.
mkdir -p -m 1777 /tmp/.X11-unix
for slot in "${slots[@]}"; do
  set_up_slot "$slot" &
done
for slot in "${slots[@]}"; do
  wait -n || exit 1
done
# Ready only once every slot listens on its line, raw: a job name sent before that would be
# lost, or echoed back as if the job had ended. Each slot says so on a pipe held open here
# for reading and writing, so that it never reads as ended while slots are still to come. A
# slot that ends before it has said so fails the boot at once, named.
mkfifo /tmp/listening
exec 4<>/tmp/listening
serving=()
for slot in "${slots[@]}"; do
  serve_slot "$slot" &
  serving[slot]=$!
done
while ((${#serving[@]})); do
  if read -r -t 1 -u 4 slot; then
    unset "serving[slot]"
    continue
  fi
  for slot in "${!serving[@]}"; do
    kill -0 "${serving[slot]}" 2>/dev/null ||
      { echo "agent: slot $slot ended before it listened on its line"; exit 1; }
  done
done
exec 4>&-
touch /jobs/ready
wait
