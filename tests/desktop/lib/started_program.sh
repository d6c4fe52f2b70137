# Sourced by the checks that start the built program from outside
# (startup_check.sh, second_start_check.sh), after they set `program`: a work
# folder, starting and stopping the program, waiting for its window or its
# end, its standard error, and a private X display that a check may take
# away. A check reports as report.sh has it.
# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154  # title and ended_status are the checks' to read, program theirs to set

# shellcheck source=tests/desktop/lib/report.sh
source "$(dirname "${BASH_SOURCE[0]}")/report.sh"
# shellcheck source=tests/desktop/lib/display.sh
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
# shellcheck source=tests/desktop/lib/window_titles.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_titles.sh"
# shellcheck source=tests/desktop/lib/x11_window_probes.sh
source "$(dirname "${BASH_SOURCE[0]}")/x11_window_probes.sh"
title=$MAIN_TITLE
workdir=$(mktemp -d "${TMPDIR:-/tmp}/started-program.XXXXXX")
program_pid=
xvfb_pid=

cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# Starts the program in the background with the given environment changes,
# removals (-u NAME) first.
start() {
  env "$@" "$program" >"$workdir/stdout" 2>"$workdir/stderr" &
  program_pid=$!
}

# Waits for a visible window of the started program; prints its id.
window_of_program() { shown_window_of "$program_pid" 30; }

stop_program() {
  kill -TERM "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=
}

# An X display of the test's own, which it may take away: sets DISPLAY.
start_private_display() {
  start_xvfb 1024x768 "$workdir/xvfb.log" || give_up "Xvfb did not start: $(cat "$workdir/xvfb.log")"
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
