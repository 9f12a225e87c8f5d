#!/usr/bin/env bash
# make bench: the benchmarks, built optimised and run on one core.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh native
taskset -c 0 build/native/bench/verinum-bench --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"
