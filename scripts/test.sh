#!/usr/bin/env bash
# make test: set-up, all three builds, then every test in one ctest run: natively, under Wine
# here (win64), and in the emulated x86 machine (win32, the shipped i686 build).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The emulated machine's disk is built once per host and cached; on a fresh host that takes
# minutes of downloading, which overlap the compiling.
scripts/guest/guest.py image &
image=$!
scripts/build.sh native win64 win32
scripts/wine-prefix.sh
wait "$image"
# One ctest run over the three test trees gives one summary at the end.
printf 'subdirs("native" "win64" "win32")\n' >build/CTestTestfile.cmake
scripts/with-xvfb.sh ctest --test-dir build --output-on-failure -j2 "$@"
