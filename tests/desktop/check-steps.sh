# Sourced by the checks that drive a started program from outside
# (check-window-manager.sh, wine-check.sh, screen_check.sh): one line per
# check, the count of failures, and the program's windows found by their
# titles. The sourcing script sets `wm` (named in failures) and
# `program_pid` once it has started the program; `stop` comes from
# processes.sh.
# shellcheck shell=bash
# shellcheck disable=SC2154  # wm: the sourcing script's

program_pid=
failures=0

say() { printf '%-7s %s\n' "$1" "$2 ($SECONDS s)"; }
fail() {
  say FAIL "$wm: $1"
  failures=$((failures + 1))
}
check() { # check WHAT COMMAND...
  local what=$1
  shift
  if "$@"; then say ok "$what"; else fail "$what"; fi
}

# The program's mapped top-level window with this title, by its X id.
window_titled() {
  local title=$1 id
  for id in $(xdotool search --pid "$program_pid" . 2>/dev/null); do
    if xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$title\"" &&
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      printf '%d\n' "$id"
      return 0
    fi
  done
  return 1
}
wait_for_window() { # wait_for_window TITLE: prints its id; waits 15 s or $patience
  local id until=$((SECONDS + ${patience:-15}))
  # A sanitized build starts slowly.
  while [ "$SECONDS" -le "$until" ]; do
    id=$(window_titled "$1" || true)
    [ -n "$id" ] && printf '%s\n' "$id" && return 0
    sleep 0.05
  done
  # Said on standard error: the caller reads the id from standard output.
  fail "no window titled \"$1\" appeared" >&2
  return 1
}

running() { kill -0 "$program_pid" 2>/dev/null; }
ended() { ! running; }

# Reaps the program that has ended, which must have ended with status 0.
expect_clean_exit() {
  local status=0
  stop "$program_pid"
  wait "$program_pid" || status=$?
  program_pid=
  check "with status 0" [ "$status" -eq 0 ]
}

# Ends the run with its verdict, and the program's output (in the sourcing
# script's $workdir/program.log) when a check failed.
finish() { # finish "WHAT FAILED" "WHAT PASSED"
  if [ "$failures" -gt 0 ]; then
    if [ -s "${workdir:-}/program.log" ]; then
      echo "--- the program's output ---"
      cat "$workdir/program.log"
    fi
    say FAILED "$failures check(s) $1"
    exit 1
  fi
  say PASSED "$2"
}
