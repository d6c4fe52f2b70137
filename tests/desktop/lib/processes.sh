# Sourced by the checks that start programs of their own (a window manager,
# the quiz): ends one of them and reaps it, if it still runs, and waits for a
# condition. A signal to the check ends it through its EXIT trap, with the
# usual status.
# shellcheck shell=bash

stop() {
  if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

# Waits up to five seconds (or $patience) for a command to succeed.
eventually() {
  local until=$((SECONDS + ${patience:-5}))
  while [ "$SECONDS" -le "$until" ]; do
    "$@" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
