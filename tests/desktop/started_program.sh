# Sourced by the checks that start the built program from outside
# (startup_test.sh, second_start_test.sh), after they set `program`: a work
# folder, starting and stopping the program, waiting for its window or its
# end, its standard error, and a private X display that a check may take
# away. A check counts its failures in `failures`.
# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154  # title and ended_status are the checks' to read, program theirs to set

# shellcheck source=tests/desktop/window-titles.sh
source "$(dirname "${BASH_SOURCE[0]}")/window-titles.sh"
title=$MAIN_TITLE
workdir=$(mktemp -d "${TMPDIR:-/tmp}/started-program.XXXXXX")
program_pid=
xvfb_pid=
failures=0

cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Starts the program in the background with the given environment changes,
# removals (-u NAME) first.
start() {
  env "$@" "$program" >"$workdir/stdout" 2>"$workdir/stderr" &
  program_pid=$!
}

# Waits for a visible window of the started program; prints its id.
window_of_program() {
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null |
    head -n 1)
  [ -n "$window" ] && echo "$window"
}

stop_program() {
  kill -TERM "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=
}

# An X display of the test's own, which it may take away: sets DISPLAY.
start_private_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$workdir/display" \
    >"$workdir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 200); do
    grep -q '^[0-9][0-9]*$' "$workdir/display" 2>/dev/null && break
    sleep 0.05
  done
  grep -q '^[0-9][0-9]*$' "$workdir/display" || { echo "Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -n 1 "$workdir/display")"
  export DISPLAY
}

# Waits up to the given seconds for the started program to end; its status
# is then in $ended_status.
wait_for_end() {
  local until=$((SECONDS + $1))
  while kill -0 "$program_pid" 2>/dev/null && [ "$SECONDS" -le "$until" ]; do
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && return 1
  ended_status=0
  wait "$program_pid" || ended_status=$?
  program_pid=
}

# Standard error holds exactly one line, and it matches the pattern.
one_line_saying() {
  local lines
  lines=$(wc -l <"$workdir/stderr")
  [ "$lines" -eq 1 ] || fail "$lines lines on standard error, not one"
  grep -qE -- "$1" "$workdir/stderr" || fail "the line does not say /$1/"
  echo "standard error:"
  sed 's/^/  /' "$workdir/stderr"
}
