#!/usr/bin/env bash
# make test-i686: only the i686 stage of make test, every test of the shipped i686 build in
# the emulated x86 machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The machine boots while the code compiles; the fixture then finds it ready.
scripts/guest/guest.py start --session "$PWD/build/win32/test-machine" &
booting=$!
scripts/build.sh win32
wait "$booting" || true
ctest --test-dir build/win32 --output-on-failure -j2 "$@"
