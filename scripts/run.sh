#!/usr/bin/env bash
# make run: set-up, build the program, then start Verinum.exe under Wine on the user's
# display. With no display, it runs on a virtual screen, checks a sample number as a user
# would, and saves a screenshot. Either way the program gets a Wine prefix and server of its
# own, so that it runs side by side with a test run in the same folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exe=build/win64/app/Verinum.exe

if [ -n "${DISPLAY:-}" ]; then
  scripts/build.sh win64 --target Verinum
  exec scripts/with-own-wine.sh scripts/wine-run "$exe"
fi

# The probe reads the window back; nothing else of the tree is needed.
scripts/build.sh win64 --target Verinum e2e-probe
mkdir -p build/run
screenshot=$PWD/build/run/verinum.png
echo "No display: checking 4000-0000-0000-0002 on a virtual screen"
scripts/with-xvfb.sh scripts/demo-check.py "$exe" build/win64/tests/e2e/e2e-probe.exe \
  4000-0000-0000-0002 "Valid VISA Card" "$screenshot"
echo "Screenshot in $screenshot"
