#!/usr/bin/env bash
# make run: set-up, build, then check a few sample numbers with verinum-check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh native
for number in 4000-0000-0000-0002 "3400 0000 0000 009" 5500000000000004 4000000000000003 201400000000000; do
  printf '%-22s ' "$number"
  build/native/tools/verinum-check "$number" || true
done
