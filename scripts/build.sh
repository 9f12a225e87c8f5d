#!/usr/bin/env bash
# Configures and builds the given presets (all three by default), or, after --target, only
# those targets of them. One build at a time in each tree: make run and make test started
# together in one folder would otherwise run two builds over the same files.
# Usage: scripts/build.sh [PRESET...] [--target TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
presets=()
targets=()
while (($#)); do
  if [ "$1" = --target ]; then
    shift
    targets=(--target "$@")
    break
  fi
  presets+=("$1")
  shift
done
((${#presets[@]})) || presets=(native win64 win32)
mkdir -p build
for preset in "${presets[@]}"; do
  (
    flock -n 9 || { echo "build: waiting for the other build of $preset in this folder"; flock 9; }
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" "${targets[@]}"
  ) 9>"build/$preset.lock"
done
