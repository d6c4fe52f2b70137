# Sourced by the checks that start programs of their own (a window manager,
# the quiz): ends one of them and reaps it, if it still runs. A signal to the
# check ends it through its EXIT trap, with the usual status.
# shellcheck shell=bash

stop() {
  if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
