#!/usr/bin/env bash
# Starts Verinum.exe on the current X display, types a number into it with real X input,
# presses Enter, saves a screenshot of the window and closes the program.
# Usage: demo-check.sh EXE NUMBER SCREENSHOT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$1 number=$2 screenshot=$3

"$root/scripts/wine-run" "$exe" &
program=$!
window=
for _ in $(seq 200); do
  window=$(xdotool search --name '^ Verinum$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "demo-check: the Verinum window did not appear" >&2; exit 1; }

# Keys reach a Wine window while the pointer is over it: rest it on the caption.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 60)) $((Y + 8))
xdotool type --delay 20 "$number"
xdotool key Return
sleep 0.5 # let the verdict paint before the picture is taken
import -window "$window" "$screenshot"
xdotool key alt+F4
wait "$program"
