#!/usr/bin/env bash
# make test-i686: only the i686 stage of make test, every test of the shipped i686 build in
# the emulated x86 machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
session=$PWD/build/win32/test-machine
# As in make test: whatever ends the run, its machine ends with it.
booting=
finish() {
  local status=$?
  set +e
  trap '' INT TERM HUP
  if [ -n "$booting" ]; then
    kill "$booting" 2>/dev/null
    wait "$booting"
  fi
  scripts/guest/guest.py stop --session "$session"
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
# The machine boots while the code compiles; the fixture then finds it ready.
scripts/guest/guest.py start --session "$session" --owner $$ &
booting=$!
scripts/build.sh win32
wait "$booting" || true
booting=
scripts/ctest.sh --test-dir build/win32 --output-on-failure -j2 "$@"
