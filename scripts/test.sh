#!/usr/bin/env bash
# make test: set-up, all three builds, then every test: natively and under Wine here (win64),
# then in the emulated x86 machine (win32, the shipped i686 build).
set -euo pipefail
# Started where SIGINT is ignored (in the background of a script), the run would go on at a
# SIGINT sent to its process group, and a shell cannot undo that: it starts again without.
[ -z "$(trap -p INT)" ] || exec env --default-signal=INT "$0" "$@"
cd "$(dirname "$0")/.."
source scripts/guest/ahead.sh
scripts/setup.sh
# The emulated machine boots while the code compiles, and waits, nearly idle, through the
# host's tests; the i686 stage's fixture then finds it ready. Its disk is built once per host
# and cached; on a fresh host that takes minutes of downloading, which overlap the compiling
# too.
boot_ahead "$PWD/build/win32/test-machine"
scripts/build.sh native win64 win32
scripts/wine-prefix.sh
# The host's tests first, in one ctest run over the native and win64 trees; then the i686
# stage, whose two slots each want one of the host's cores.
printf 'subdirs("native" "win64")\n' >build/CTestTestfile.cmake
host=0
scripts/with-xvfb.sh scripts/ctest.sh --test-dir build --output-on-failure -j2 "$@" || host=$?
# A machine that did not boot is booted again by the stage's fixture, which says why if it
# fails once more.
machine=0
booted_ahead || machine=$?
((machine == 0)) || echo "test: the machine booted ahead did not start (status $machine); the i686 stage boots one" >&2
i686=0
scripts/ctest.sh --test-dir build/win32 --output-on-failure -j2 "$@" || i686=$?
((host == 0 && i686 == 0))
