# Sourced by make test and make test-i686: boots the test machine in the background while
# the code compiles, for the run of the sourcing shell, and sees to it that, whatever ends
# that run (its end, a failure under set -e, Ctrl+C, a kill), the machine ends with it before
# the prompt returns, and nothing of it prints after that.
# Usage: boot_ahead SESSION, then later booted_ahead (the boot's status).
machine_session=
booting=

boot_ahead() {
  machine_session=$1
  "$(dirname "${BASH_SOURCE[0]}")/guest.py" start --session "$machine_session" --owner $$ &
  booting=$!
}

booted_ahead() {
  local status=0
  wait "$booting" || status=$?
  booting=
  return "$status"
}

end_machine() {
  local status=$?
  set +e
  trap '' INT TERM HUP
  if [ -n "$booting" ]; then
    kill "$booting" 2>/dev/null
    wait "$booting"
  fi
  [ -z "$machine_session" ] ||
    "$(dirname "${BASH_SOURCE[0]}")/guest.py" stop --session "$machine_session"
  exit "$status"
}
trap end_machine EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
