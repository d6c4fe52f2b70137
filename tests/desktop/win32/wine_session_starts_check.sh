#!/usr/bin/env bash
# Starts of the Windows program while another runs or is starting, under Wine
# on a private X display with openbox, in a Wine prefix of its own made for
# this run, every row of the table in turn:
#
#   tests/desktop/win32/wine_session_starts_check.sh PROGRAM.exe
#
# The rows: a start while the main window is open brings it forward and ends
# with status 0; a second start 0, 50, 200 and 800 ms after the first, in its
# start, leaves one main window, and the later one ends with status 0; a
# second start while the first holds the test before its window waits and
# ends once the window has come forward; the first killed there, the second
# opens the test, and a third finds it; the first never going on, the second
# ends after its patience with one line and status 1. Another session of the
# same account (another display, Remote Desktop) Wine cannot show: every
# program of a prefix runs in its one Windows session, and another prefix
# is another computer.
#
# Exit status: 0 all rows hold, 1 a row failed, 2 a wrong call, 77 when a
# tool is not installed (ctest counts it as skipped).
set -uo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 PROGRAM.exe" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
for tool in Xvfb dbus-run-session openbox xprop xdotool /usr/lib/wine/wine64; do
  if ! command -v "$tool" >/dev/null; then
    echo "skip: $tool is not installed (bash tools/install-deps.sh)"
    exit 77
  fi
done

# shellcheck source=tests/desktop/lib/wine_desktop.sh
source "$here/../lib/wine_desktop.sh" "$@"
# shellcheck source=tests/desktop/lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=tests/desktop/lib/x11_window_probes.sh
source "$here/../lib/x11_window_probes.sh"
# shellcheck source=tests/desktop/lib/window_titles.sh
source "$here/../lib/window_titles.sh"
# shellcheck source=tests/desktop/lib/session_starts.sh
source "$here/../lib/session_starts.sh"
cleanup() {
  end_starts
  stop "$wm_pid"
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

open_wine_desktop "$exe"
# As from a USB stick: started from the program's own folder.
launch_program() { cd "$stick" && exec env "$@" "$here/../lib/wine.sh" kronthal.exe; }

# Each row from a screen without the program, its failures told under its name.
run_row() { # run_row NAME FUNCTION [ARGUMENT...]
  local name=$1 before
  shift
  before=$(failures_so_far)
  "$@"
  end_starts
  patience=60 eventually no_main_window || fail "$name: a main window stays after its start ended"
  if [ "$(failures_so_far)" -eq "$before" ]; then say ok "$name"; else say FAIL "row $name"; fi
  rm -f "$workdir"/*.steps "$workdir"/*.err
}

say info "another session of the account is not shown: Wine runs every program of a prefix in one session"
run_row "a start while the main window is open" row_same_session
for offset in 0 50 200 800; do
  run_row "a second start ${offset} ms after the first" row_started_after "$offset"
done
run_row "a second start while the first is held before its window" row_while_held
run_row "the first killed before its window" row_killed_mid_start
run_row "the first hanging before its window" row_holder_hangs

finish "of starts in one session under Wine" "starts in one session under Wine"
