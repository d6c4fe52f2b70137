#!/usr/bin/env bash
# A second start of the built program while its main window is open, from
# outside, under openbox and metacity (those installed):
#
#   tests/desktop/linux/second_start_check.sh PROGRAM
#
# The second start must bring the first one's main window to the front, from
# the task bar and from behind another program's window, end its launcher's
# start-up notification, and end itself with status 0, opening nothing. Run it
# under run_with_display.sh, which gives it a session bus.
# Exit status: 0 passed, 1 failed, 77 skipped.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PROGRAM" >&2
  exit 2
fi
program=$1
# shellcheck source=tests/desktop/lib/started_program.sh
source "$(dirname "$0")/../lib/started_program.sh"
# shellcheck source=tests/desktop/lib/processes.sh
source "$(dirname "$0")/../lib/processes.sh"
# shellcheck source=tests/desktop/lib/window_manager.sh
source "$(dirname "$0")/../lib/window_manager.sh"

# xev listens on the root window once it tells of a property set there.
root_events_heard() {
  xprop -root -f _KRONTHAL_CHECK_LISTENING 8s -set _KRONTHAL_CHECK_LISTENING yes &&
    grep -q _KRONTHAL_CHECK_LISTENING "$workdir/root-events"
}

# The program's window is the active one and the topmost of the window
# manager's clients.
in_front() { # WINDOW
  local active top
  for _ in $(seq 1 50); do
    active=$(xdotool getactivewindow 2>/dev/null)
    top=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tail -n 1)
    [ "$active" = "$1" ] && [ "$((top))" = "$1" ] && return 0
    sleep 0.1
  done
  echo "active: $active, topmost: $((top)), the program's: $1" >&2
  return 1
}

# Starts the program again, as a launcher that announces start-up does: it
# must end at once, having brought the first one's window forward.
start_again() { # WHY WINDOW
  local status=0
  DESKTOP_STARTUP_ID="kronthal-startup-test-$$_TIME0" timeout 15 env -u QT_QPA_PLATFORM \
    "$program" >"$workdir/second.out" 2>"$workdir/second.err" || status=$?
  echo "$wm, $1: the second start ended with status $status"
  [ "$status" -eq 0 ] || fail "$1: the second start ended with status $status, not 0"
  if [ -s "$workdir/second.err" ]; then
    fail "$1: the second start said:"
    cat "$workdir/second.err" >&2
  fi
  in_front "$2" || fail "$1: the first main window is not in front"
  xwininfo -id "$2" | grep -q 'Map State: IsViewable' || fail "$1: the window is not shown"
}

# openbox lets any program activate its window; metacity, as mutter, only
# one that names a user's action newer than the active window's last input.
check_second_start() {
  local wms=() wm
  for wm in openbox metacity; do
    command -v "$wm" >/dev/null && wms+=("$wm")
  done
  if [ ${#wms[@]} -eq 0 ] || ! command -v xmessage >/dev/null; then
    echo "neither openbox nor metacity, or no xmessage: nothing to bring forward from" >&2
    exit 77
  fi
  for wm in "${wms[@]}"; do
    describe_window_manager "$wm"
    start_window_manager || { fail "the window manager did not start"; return; }
    start -u QT_QPA_PLATFORM
    local first=$program_pid window
    window=$(window_of_program) || { fail "no window shown"; return; }
    xdotool windowminimize --sync "$window"
    # The launcher's busy cursor ends with a "remove" message to the root.
    xev -root -event property >"$workdir/root-events" 2>&1 &
    local xev_pid=$!
    eventually root_events_heard || fail "xev heard no change of the root window"
    start_again "minimized" "$window"
    kill "$xev_pid"
    wait "$xev_pid" 2>/dev/null
    grep -q '_NET_STARTUP_INFO_BEGIN' "$workdir/root-events" ||
      fail "no start-up notification ended for the second start"
    # Another program's window in front, active, as a file manager's is
    # after a double click.
    xmessage -geometry 900x700+0+0 "another program" 2>/dev/null &
    local other_pid=$!
    xdotool search --sync --onlyvisible --class xmessage windowactivate --sync >/dev/null
    start_again "behind another program" "$window"
    local shown
    shown=$(xdotool search --onlyvisible --name "^${title//[()]/.}\$" | wc -l)
    [ "$shown" -eq 1 ] || fail "$shown main windows on the screen, not one"
    kill -0 "$first" 2>/dev/null || fail "the first start ended"
    stop_program
    kill "$other_pid" "$wm_pid"
    wait "$other_pid" "$wm_pid" 2>/dev/null
  done
}

check_second_start
finish "on the second start" "the second start brings the first forward"
