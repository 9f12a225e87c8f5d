#!/usr/bin/env bash
# make bench: every benchmark in one run, then one table of the figures against their
# budgets. EvaluateCard runs natively on one core, and verinum-check natively on a big file;
# the program's own benchmarks run on the win64 twin under Wine, in the project's prefix, on a
# private X display.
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
# verinum-check on 10 million seeded lines, side by side with wc -l and cat on the same file.
# VERINUM_BENCH_COMPARE_CHECK=path/to/another/verinum-check (one kept aside, say from before a
# change) must write the same bytes on that input, and is then timed in the same rounds.
# --redact on an application's log of about 200 MB, one line in 100 naming a card number,
# beside wc -l on that log.
build/native/bench/batch/batch-input 10000000 build/bench/batch-input.txt
build/native/bench/batch/log-input 1900000 build/bench/log-input.txt
# VERINUM_BENCH_PREVIOUS_CHECK=path/to/verinum-check from before a change of the verdicts (of
# the issuer table, say) is timed in the same rounds without comparing what it writes.
check_compare=()
[ -n "${VERINUM_BENCH_COMPARE_CHECK:-}" ] && check_compare=(--compare "$VERINUM_BENCH_COMPARE_CHECK")
[ -n "${VERINUM_BENCH_PREVIOUS_CHECK:-}" ] && check_compare+=(--previous "$VERINUM_BENCH_PREVIOUS_CHECK")
/usr/bin/python3 bench/batch/batch_bench.py build/native/tools/verinum-check \
  build/bench/batch-input.txt build/bench/batch.json --log build/bench/log-input.txt \
  "${check_compare[@]}"
# VERINUM_BENCH_COMPARE=path/to/another/Verinum.exe (a win64 build kept aside, say from before
# a change) is started in the same rounds, for a side-by-side start-up figure, and
# VERINUM_BENCH_COMPARE_ENTER=path/to/its/check-bench.exe gives its Enter to verdict beside
# this build's.
compare=()
[ -n "${VERINUM_BENCH_COMPARE:-}" ] && compare=(--compare "$VERINUM_BENCH_COMPARE")
[ -n "${VERINUM_BENCH_COMPARE_ENTER:-}" ] &&
  compare+=(--compare-enter "$VERINUM_BENCH_COMPARE_ENTER")
scripts/with-xvfb.sh /usr/bin/python3 bench/app/app_bench.py build/win64/app/Verinum.exe \
  build/win64/bench/app/bare-dialog.exe build/win64/bench/app/check-bench.exe \
  build/bench/evaluate-card.json build/bench/batch.json "${compare[@]}"
