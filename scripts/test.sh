#!/usr/bin/env bash
# make test: set-up, all three builds, then every test (native and under Wine) in one ctest run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh native win64 win32
scripts/wine-prefix.sh
# One ctest run over both test trees gives one summary at the end.
printf 'subdirs("native" "win64")\n' >build/CTestTestfile.cmake
scripts/with-xvfb.sh ctest --test-dir build --output-on-failure -j2 "$@"
