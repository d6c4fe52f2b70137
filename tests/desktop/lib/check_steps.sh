# Sourced by the checks that drive a started program from outside
# (window_manager_check.sh, wine_check.sh, screen_check.sh): their report
# (report.sh), and the program's windows found by their titles. The sourcing
# script sets `wm` (named in failures) and `program_pid` once it has started
# the program; `stop` comes from processes.sh.
# shellcheck shell=bash
# shellcheck disable=SC2154  # wm: the sourcing script's

# shellcheck source=tests/desktop/lib/report.sh
source "$(dirname "${BASH_SOURCE[0]}")/report.sh"

program_pid=

# The program's mapped top-level window with this title, by its X id, once its
# window manager shows it as a normal window: a window it manages (mutter 48
# draws each frame in a client of its own, whose frame window carries the same
# title and which xdotool's search by process finds too), and one it has
# taken on (mutter 48 maps a new window while its WM_STATE still says
# Iconic, and a click then is lost).
window_titled() {
  local title=$1 id
  for id in $(xdotool search --pid "$program_pid" . 2>/dev/null); do
    if xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$title\"" &&
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' &&
      xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; then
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
