#!/usr/bin/env bash
# make bench: every benchmark in one run, then one table of the figures against their
# budgets. EvaluateCard runs natively on one core; the program's own benchmarks run on the
# win64 twin under Wine, in the project's prefix, on a private X display.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wineprefix}
scripts/setup.sh
scripts/build.sh native win64
scripts/wine-prefix.sh
mkdir -p build/bench
taskset -c 0 build/native/bench/verinum-bench --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true \
  --benchmark_out=build/bench/evaluate-card.json --benchmark_out_format=json "$@"
# VERINUM_BENCH_COMPARE=path/to/another/Verinum.exe (a win64 build kept aside, say from before
# a change) is started in the same rounds, for a side-by-side start-up figure.
compare=()
[ -n "${VERINUM_BENCH_COMPARE:-}" ] && compare=(--compare "$VERINUM_BENCH_COMPARE")
scripts/with-xvfb.sh /usr/bin/python3 bench/app/app_bench.py build/win64/app/Verinum.exe \
  build/win64/bench/app/bare-dialog.exe build/win64/bench/app/check-bench.exe \
  build/bench/evaluate-card.json "${compare[@]}"
