#!/usr/bin/env bash
# Runs ctest with the given arguments, its progress shown as it comes. Ctrl+C ends ctest and
# the tests under way at once, so that none starts after it; ctest then says nothing more, so
# the tests it had started and not finished are named here, as interrupted.
set -euo pipefail
# Ended by the signal once the names are out, so that the shell that started this stops too.
trap 'trap - INT && kill -INT $$' INT
ctest "$@" | {
  # This end of the pipe outlives ctest, to read its last lines; a line at a time, as they
  # come.
  trap '' INT
  declare -A running=()
  ended=
  while IFS= read -r line; do
    printf '%s\n' "$line"
    if [[ $line =~ ^\ *Start\ +[0-9]+:\ (.*)$ ]]; then
      running[${BASH_REMATCH[1]}]=1
    elif [[ $line =~ \ Test\ +#[0-9]+:\ ([^ ]+) ]]; then
      unset "running[${BASH_REMATCH[1]}]"
    elif [[ $line == "Total Test time"* ]]; then
      ended=1
    fi
  done
  if [ -z "$ended" ]; then
    for name in "${!running[@]}"; do
      echo "Interrupted: $name"
    done
  fi
}
