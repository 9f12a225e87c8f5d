#!/usr/bin/env bash
# make test-i686: only the i686 stage of make test, every test of the shipped i686 build in
# the emulated x86 machine.
set -euo pipefail
# Started where SIGINT is ignored (in the background of a script), the run would go on at a
# SIGINT sent to its process group, and a shell cannot undo that: it starts again without.
[ -z "$(trap -p INT)" ] || exec env --default-signal=INT "$0" "$@"
cd "$(dirname "$0")/.."
source scripts/guest/ahead.sh
scripts/setup.sh
# The machine boots while the code compiles; the fixture then finds it ready.
boot_ahead "$PWD/build/win32/test-machine"
scripts/build.sh win32
booted_ahead || true
scripts/ctest.sh --test-dir build/win32 --output-on-failure -j2 "$@"
