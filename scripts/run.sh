#!/usr/bin/env bash
# make run: set-up, build, then start Verinum.exe under Wine on the user's display. With no
# display, it runs on a virtual screen, checks a sample number as a user would, and saves a
# screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh win64
scripts/wine-prefix.sh
exe=build/win64/app/Verinum.exe

if [ -n "${DISPLAY:-}" ]; then
  exec scripts/wine-run "$exe"
fi

mkdir -p build/run
screenshot=$PWD/build/run/verinum.png
echo "No display: checking 4000-0000-0000-0002 on a virtual screen"
scripts/with-xvfb.sh scripts/demo-check.py "$exe" build/win64/tests/e2e/e2e-probe.exe \
  4000-0000-0000-0002 "Valid VISA Card" "$screenshot"
echo "Screenshot in $screenshot"
