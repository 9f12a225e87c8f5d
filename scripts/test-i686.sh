#!/usr/bin/env bash
# make test-i686: only the i686 stage of make test, every test of the shipped i686 build in
# the emulated x86 machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/guest/guest.py image &
image=$!
scripts/build.sh win32
wait "$image"
ctest --test-dir build/win32 --output-on-failure -j2 "$@"
