#!/usr/bin/env bash
# Runs ctest with the given arguments, its progress shown as it comes. Ctrl+C ends ctest and
# the tests under way at once, so that none starts after it; ctest then says nothing more, so
# the tests it had started and not finished are named here, as interrupted.
set -euo pipefail
# Ended by the signal once the names are out, so that the shell that started this stops too.
trap 'trap - INT && kill -INT $$' INT
ctest "$@" | {
  # This end of the pipe outlives ctest, to read its last lines.
  trap '' INT
  awk '
    { print; fflush() }
    /^ *Start +[0-9]+: / { name = $0; sub(/^ *Start +[0-9]+: /, "", name); running[name] = 1 }
    / Test +#[0-9]+: / { name = $0; sub(/.* Test +#[0-9]+: /, "", name); sub(/ .*/, "", name); delete running[name] }
    /^Total Test time/ { ended = 1 }
    END { if (!ended) for (name in running) print "Interrupted: " name }
  '
}
