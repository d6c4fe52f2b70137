#!/usr/bin/env bash
# Starts of the built program while another runs or is starting, on private
# X displays under openbox, one row of the table a run:
#
#   tests/desktop/linux/session_starts_check.sh ROW PROGRAM
#
# ROW is one of
#   same_display              a start while the main window is open brings it
#                             forward and ends with status 0
#   display_sharing_the_bus   a start on another display of the same account,
#                             with the same session bus (a terminal
#                             classroom's screens), opens a test of its own
#   display_with_its_own_bus  the same with a session bus of its own
#   another_account           a start of another account on the same
#                             display, with its own bus, opens its own test
#                             (as root; skipped otherwise)
#   wayland_compositors       on Wayland: a start on another compositor of the
#                             same account and bus opens its own test, one on
#                             the same compositor finds the first
#   after_0ms, after_50ms, after_200ms, after_800ms
#                             a second start that long after the first, in
#                             its start: one main window, and the later one
#                             ends with status 0
#   while_held                a second start while the first holds the test
#                             before its window: it waits, and ends once the
#                             window has come forward
#   killed_mid_start          the first killed there: the second opens the test
#   holder_hangs              the first never goes on: the second ends after
#                             its patience with one line and status 1
# Run under run_with_display.sh, which gives it its first display and the
# session bus. Exit status: 0 passed, 1 failed, 77 skipped.
set -uo pipefail

if [ $# -ne 2 ] || [ ! -x "$2" ]; then
  echo "usage: $0 ROW PROGRAM" >&2
  exit 2
fi
row=$1
program=$2
here=$(dirname "$0")
# shellcheck source=tests/desktop/lib/started_program.sh
source "$here/../lib/started_program.sh"
# shellcheck source=tests/desktop/lib/processes.sh
source "$here/../lib/processes.sh"
# shellcheck source=tests/desktop/lib/window_manager.sh
source "$here/../lib/window_manager.sh"
# shellcheck source=tests/desktop/lib/session_starts.sh
source "$here/../lib/session_starts.sh"

for tool in openbox xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (bash tools/install-deps.sh)" >&2
    exit 77
  fi
done
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  echo "no session bus: run it under tests/desktop/lib/run_with_display.sh" >&2
  exit 2
fi

launch_program() { exec env -u QT_QPA_PLATFORM "$@" "$program"; }

other_pids=()
end_all() {
  end_starts
  local pid
  for pid in "${other_pids[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  stop "$wm_pid"
  cleanup
}
trap end_all EXIT

# openbox on the current display.
manage_display() {
  describe_window_manager openbox
  start_window_manager || give_up "openbox did not start on $DISPLAY"
  other_pids+=("$wm_pid")
}

# A second X display under openbox, for the commands given: the checks'
# first display stays DISPLAY.
second_display=
open_second_display() {
  local first=$DISPLAY saved_xvfb=$xvfb_pid
  start_xvfb 1024x768 "$workdir/second-xvfb.log" || give_up "the second Xvfb did not start"
  second_display=$DISPLAY
  other_pids+=("$xvfb_pid")
  xvfb_pid=$saved_xvfb
  manage_display
  export DISPLAY=$first
}
on_second_display() { DISPLAY=$second_display "$@"; }

# A start on another display finds no test there and opens its own, while
# the first keeps its window on the first display.
another_display_opens_its_own() { # another_display_opens_its_own [dbus-run-session]
  start_as first
  main_window_of first >/dev/null || return
  open_second_display
  if [ "${1:-}" = dbus-run-session ]; then
    launch_program() { exec dbus-run-session -- env -u QT_QPA_PLATFORM "$@" "$program"; }
  fi
  start_as second DISPLAY="$second_display"
  tells second held 60 || return
  on_second_display the_one_window_is second
  one_main_window || fail "$(main_windows | wc -l) main windows on the first display, not one"
  running_start first || fail "the first start ended"
}

# Another account on the same display, which this X server lets in (a
# desktop's own X server lets in the accounts its owner allows): with a
# session bus of its own, or told this account's bus (as `su` leaves it),
# which lets no other account in, its start finds nothing of this account's
# test and opens its own. Starting as another account takes root.
another_account_opens_its_own() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "not run as root: no other account to start the program as" >&2
    exit 77
  fi
  start_as first
  main_window_of first >/dev/null || return
  local other=65534 home=$workdir/other-account
  chmod 711 "$workdir"
  mkdir -m 700 "$home" "$home/runtime"
  chown -R "$other:$other" "$home"
  launch_program() {
    exec setpriv --reuid="$other" --regid="$other" --clear-groups env -i PATH="$PATH" \
      DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" "$@" "${bus[@]}" "$program"
  }
  local bus=(dbus-run-session --)
  start_as with_its_bus
  tells with_its_bus held 60 || return
  bus=(env DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
  start_as on_this_bus
  tells on_this_bus held 60 || return
  three_main_windows() { [ "$(main_windows | wc -l)" -eq 3 ]; }
  patience=60 eventually three_main_windows ||
    fail "$(main_windows | wc -l) main windows on the display, not the first and the other account's two"
  running_start first || fail "the first start ended"
}

# Two headless weston compositors of one account, their windows seen by no
# one outside them: which start holds a test, and which finds the first and
# ends, is read from the steps the starts tell. Whether the window comes to
# the front there, weston's headless shell cannot show.
wayland_compositors() {
  if ! command -v weston >/dev/null; then
    echo "weston is not installed: no Wayland compositor to start on" >&2
    exit 77
  fi
  local socket
  for socket in one two; do
    weston --backend=headless-backend.so --socket="kronthal-$socket-$$" --idle-time=0 \
      --log="$workdir/weston-$socket.log" >/dev/null 2>&1 &
    other_pids+=("$!")
    patience=10 eventually test -S "$XDG_RUNTIME_DIR/kronthal-$socket-$$" ||
      give_up "weston did not start: $(cat "$workdir/weston-$socket.log")"
  done
  launch_program() { exec env -u DISPLAY QT_QPA_PLATFORM=wayland "$@" "$program"; }
  start_as first WAYLAND_DISPLAY="kronthal-one-$$"
  tells first held 60 || return
  start_as again WAYLAND_DISPLAY="kronthal-one-$$"
  ends again 60 && brought_forward again
  start_as other WAYLAND_DISPLAY="kronthal-two-$$"
  tells other held 60 || return
  running_start first || fail "the first start ended"
  running_start other || fail "the start on the other compositor ended"
  say info "weston's headless shell shows no window outside it: the steps alone are read"
}

manage_display
case "$row" in
  same_display) row_same_session ;;
  display_sharing_the_bus) another_display_opens_its_own ;;
  display_with_its_own_bus) another_display_opens_its_own dbus-run-session ;;
  another_account) another_account_opens_its_own ;;
  wayland_compositors) wayland_compositors ;;
  after_*ms) row_started_after "${row//[!0-9]/}" ;;
  while_held) row_while_held ;;
  killed_mid_start) row_killed_mid_start ;;
  holder_hangs) row_holder_hangs ;;
  *)
    echo "$0: unknown row $row" >&2
    exit 2
    ;;
esac
finish "in the row $row" "$row"
