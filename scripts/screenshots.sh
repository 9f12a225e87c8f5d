#!/usr/bin/env bash
# Takes the README's pictures from a real run: the main window with the pointer over the
# Check button (hot), the main window after a VISA number was typed and Enter pressed (the
# verdict and the lit logo), the same at 150 % display scale, and the About box opened with
# F1. Verinum.exe (win64) runs on a Wine virtual desktop, which gives real frames, captions
# and menus, on a private X display. The checked window at 96, 144 and 192 DPI (100, 150 and
# 200 %) also goes to build/screenshots/.
# Usage: scripts/screenshots.sh [OUTPUT_DIR]   (docs/ by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ "${VERINUM_SCREENSHOTS_INSIDE:-}" != 1 ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" win64
  "$root/scripts/wine-prefix.sh"
  VERINUM_SCREENSHOTS_INSIDE=1 exec "$root/scripts/with-xvfb.sh" "$0" "$out"
fi

exe=$root/build/win64/app/Verinum.exe
[ -n "${VERINUM_EXE:-}" ] && exe=$VERINUM_EXE
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$root/scripts/wine-run" explorer /desktop=shot,640x480 "$exe" &
desktop=
for _ in $(seq 400); do
  desktop=$(xdotool search --name '^shot - Wine desktop$' 2>/dev/null | head -n1) && [ -n "$desktop" ] && break
  sleep 0.05
done
[ -n "$desktop" ] || { echo "screenshots: the Wine desktop did not appear" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$desktop")"

# Waits until the desktop's picture stops changing, so that a shot shows a settled window;
# the bare desktop of one colour, before the window shows, does not count.
settle() {
  local previous=
  for _ in $(seq 100); do
    import -window "$desktop" "$scratch/now.png"
    local current
    current=$(md5sum <"$scratch/now.png")
    [ "$current" = "$previous" ] && [ "$(identify -format %k "$scratch/now.png")" -gt 1 ] &&
      return 0
    previous=$current
    sleep 0.2
  done
}

# Saves part of the settled picture; without metadata (ImageMagick would stamp the time), so
# that the same pixels always give the same file.
save() {
  convert "$scratch/now.png" -crop "$1" +repage -strip "$out/$2"
}

# The main dialog opens at the desktop's top-left corner. Its frame and the button's place
# follow from the layout in dialog units and the dialog font (MS Sans Serif, one of Wine's
# own fonts in the prefix); measured once on this desktop.
main_geometry=${VERINUM_MAIN_GEOMETRY:-326x257+0+0}
check_button=${VERINUM_CHECK_AT:-266 179}
about_geometry=${VERINUM_ABOUT_GEOMETRY:-311x114+0+19}
# A place on the main window that is no control: the "Credit Card Number:" label.
label=${VERINUM_LABEL_AT:-80 107}

settle
# xdotool moves the X pointer: Wine turns that into the mouse moves the button follows.
read -r bx by <<<"$check_button"
xdotool mousemove $((X + bx - 20)) $((Y + by))
xdotool mousemove $((X + bx)) $((Y + by))
settle
save "$main_geometry" main-window-hot-button.png

# A check as a new user makes one: the pointer rests on the window away from the buttons
# (keys reach the window under it), a VISA number typed into the field, then Enter.
read -r lx ly <<<"$label"
xdotool mousemove $((X + lx)) $((Y + ly))
xdotool type --delay 20 4000-0000-0000-0002
xdotool key Return
settle
save "$main_geometry" main-window-valid-check.png

# F1 in the number field, which has the focus, opens the About box.
xdotool key F1
settle
save "$about_geometry" about-box.png

xdotool key Escape
xdotool key alt+F4

# The same check at other display scales: Wine takes the DPI from the prefix (this run's own
# copy) when a program starts. The window opens at the desktop's top-left corner on the
# desktop's plain background, which is cropped away.
scales=$root/build/screenshots
mkdir -p "$scales"
cp "$out/main-window-valid-check.png" "$scales/main-window-96dpi.png"
for dpi in 144 192; do
  "$root/scripts/wine-run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null 2>&1
  "$root/scripts/wine-run" explorer /desktop=shot$dpi,1024x768 "$exe" &
  desktop=
  for _ in $(seq 400); do
    desktop=$(xdotool search --name "^shot$dpi - Wine desktop$" 2>/dev/null | head -n1) &&
      [ -n "$desktop" ] && break
    sleep 0.05
  done
  [ -n "$desktop" ] || { echo "screenshots: the Wine desktop at $dpi DPI did not appear" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$desktop")"
  settle
  # The pointer on the caption, where keys reach the window whatever the scale.
  xdotool mousemove $((X + 150 * dpi / 96)) $((Y + 8 * dpi / 96))
  xdotool type --delay 20 4000-0000-0000-0002
  xdotool key Return
  settle
  convert "$scratch/now.png" -trim +repage -strip "$scales/main-window-${dpi}dpi.png"
  xdotool key alt+F4
  for _ in $(seq 400); do
    xdotool search --name "^shot$dpi - Wine desktop$" >/dev/null 2>&1 || break
    sleep 0.05
  done
done
cp "$scales/main-window-144dpi.png" "$out/main-window-150-percent.png"
echo "Screenshots in $out: main-window-hot-button.png, main-window-valid-check.png," \
  "main-window-150-percent.png, about-box.png; at 96, 144 and 192 DPI in $scales"
