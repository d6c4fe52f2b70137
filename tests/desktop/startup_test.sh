#!/usr/bin/env bash
# The built program started in a broken or unusual environment, from outside:
#
#   tests/desktop/startup_test.sh CASE PROGRAM
#
# CASE is one of
#   no_display         no DISPLAY, one with no server behind it, or no plugin
#                      for the platform asked for: one plain line on standard
#                      error with Qt's reasons, status 1, no abort
#   no_fonts           a font configuration with no fonts: the program says so
#                      and still shows its window (run under run-with-display.sh)
#   no_session_bus     no session bus: nothing the program starts outlives it
#                      (starts its own X display; skipped without dbus-launch)
#   c_locale_title     LANG=C LC_ALL=C: the legacy WM_NAME names the window
#                      (run under run-with-display.sh)
#   memory_limit       ulimit -v 100000, too little for Qt's helper threads:
#                      the window shows, or one plain line and a failure
#                      status at once; no hang (run under run-with-display.sh)
#   display_lost       the X server killed under the program: one plain line
#                      naming the display, status 1 (starts its own X display)
#   compositor_lost    the same with a Wayland compositor, weston's headless
#                      one (skipped without weston)
#   second_start       a second start brings the first one's main window to
#                      the front, minimized or behind another program's, and
#                      ends, opening nothing; under openbox and metacity
#                      (run under run-with-display.sh)
# Exit status: 0 passed, 1 failed, 77 skipped.
set -uo pipefail

if [ $# -ne 2 ] || [ ! -x "$2" ]; then
  echo "usage: $0 CASE PROGRAM" >&2
  exit 2
fi
case_name=$1
program=$2
title='Кронталь (2-ая, 8-ая и 16-ая)'
workdir=$(mktemp -d "${TMPDIR:-/tmp}/startup-test.XXXXXX")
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

# A display number with no server and no lock: nothing can answer there.
unused_display() {
  local n
  for n in $(seq 600 699); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      echo ":$n"
      return
    fi
  done
}

check_no_display() {
  local dead row status lines
  dead=$(unused_display)
  # name|environment changes, removals first|what the line must name
  local rows=(
    "DISPLAY unset|-u DISPLAY -u QT_QPA_PLATFORM|(DISPLAY не задана"
    "DISPLAY with no server|-u QT_QPA_PLATFORM DISPLAY=$dead|«$dead»"
    "X11 then Wayland, neither there|DISPLAY=$dead QT_QPA_PLATFORM=xcb;wayland|«$dead»"
    "a platform without its plugin, in Qt's words|DISPLAY=$dead QT_QPA_PLATFORM=nosuch|plugin \"nosuch\""
  )
  for row in "${rows[@]}"; do
    IFS='|' read -r name changes named <<<"$row"
    # shellcheck disable=SC2086  # the changes are separate words
    timeout 30 env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET $changes XDG_RUNTIME_DIR="$workdir" \
      "$program" >"$workdir/stdout" 2>"$workdir/stderr"
    status=$?
    lines=$(wc -l <"$workdir/stderr")
    [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
    [ "$lines" -eq 1 ] || fail "$name: $lines lines on standard error, not one"
    grep -q 'не удалось открыть графический дисплей' "$workdir/stderr" ||
      fail "$name: no plain line about the display"
    grep -qF -- "$named" "$workdir/stderr" || fail "$name: the line does not name $named"
    echo "$name: status $status, standard error:"
    sed 's/^/  /' "$workdir/stderr"
  done
}

check_no_fonts() {
  mkdir "$workdir/fontcache"
  cat >"$workdir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$workdir/fontcache</cachedir></fontconfig>
CONF
  start -u QT_QPA_PLATFORM FONTCONFIG_FILE="$workdir/fonts.conf"
  window_of_program >/dev/null || fail "no window shown without fonts"
  stop_program
  grep -q 'не найден ни один шрифт' "$workdir/stderr" ||
    fail "nothing said on standard error about the missing fonts"
  echo "standard error:"
  sed 's/^/  /' "$workdir/stderr"
}

check_no_session_bus() {
  if ! command -v dbus-launch >/dev/null; then
    echo "dbus-launch is not installed: nothing could autolaunch a bus" >&2
    exit 77
  fi
  start_private_display
  mkdir -m 700 "$workdir/home" "$workdir/runtime"
  # Whatever the program starts inherits this mark, daemons included.
  local mark="KRONTHAL_STARTUP_TEST=$$-$RANDOM"
  start -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    HOME="$workdir/home" \
    XDG_RUNTIME_DIR="$workdir/runtime" XDG_SESSION_TYPE=x11 "$mark"
  window_of_program >/dev/null || fail "no window shown without a session bus"
  stop_program
  sleep 1
  local environ pid left=()
  for environ in /proc/[0-9]*/environ; do
    if tr "\\0" "\\n" 2>/dev/null <"$environ" | grep -qxF "$mark"; then
      pid=${environ#/proc/}
      left+=("${pid%/environ}")
    fi
  done
  if [ ${#left[@]} -gt 0 ]; then
    fail "still running after the program ended:"
    ps -o pid=,args= -p "$(IFS=,; echo "${left[*]}")" >&2
    kill -KILL "${left[@]}" 2>/dev/null
  fi
}

check_c_locale_title() {
  start -u QT_QPA_PLATFORM -u LANGUAGE LANG=C LC_ALL=C
  local window
  window=$(window_of_program) || { fail "no window shown"; return; }
  local shown
  shown=$(LC_ALL=C.UTF-8 xprop -id "$window" WM_NAME)
  echo "$shown"
  [ "$shown" = "WM_NAME(COMPOUND_TEXT) = \"$title\"" ] ||
    [ "$shown" = "WM_NAME(UTF8_STRING) = \"$title\"" ] ||
    fail "WM_NAME does not hold the title"
  LC_ALL=C.UTF-8 xdotool search --name "^${title//[()]/.}\$" | grep -qx "$window" ||
    fail "xdotool search --name does not find the window"
  stop_program
}

check_memory_limit() {
  # Too little address space for the 8 MiB stack of each of Qt's helper
  # threads; the limit holds in the subshell that starts the program.
  ( ulimit -v 100000 && exec "$program" ) >"$workdir/stdout" 2>"$workdir/stderr" &
  program_pid=$!
  if wait_for_end 15; then
    echo "ended with status $ended_status"
    [ "$ended_status" -ne 0 ] && [ "$ended_status" -lt 128 ] ||
      fail "status $ended_status, not a plain failure"
    one_line_saying '^kronthal: .*памяти'
  elif window_of_program >/dev/null; then
    echo "the window shows under the limit"
    stop_program
  else
    fail "neither a window nor an end within 15 s: the program hangs"
  fi
}

# Takes the display server away under the running program, which must then
# end with status 1 and one line naming the display.
expect_line_once_gone() { # SERVER_PID NAMED
  kill "$1"
  wait "$1" 2>/dev/null
  wait_for_end 10 || { fail "still running 10 s after its display went away"; return; }
  [ "$ended_status" -eq 1 ] || fail "status $ended_status, not 1"
  one_line_saying "^kronthal: связь с графическим дисплеем прервалась \\(.*$2"
}

check_display_lost() {
  start_private_display
  mkdir -m 700 "$workdir/runtime"
  start -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$workdir/runtime"
  window_of_program >/dev/null || { fail "no window shown"; return; }
  local server=$xvfb_pid
  xvfb_pid=
  expect_line_once_gone "$server" "DISPLAY «$DISPLAY»"
}

check_compositor_lost() {
  if ! command -v weston >/dev/null; then
    echo "weston is not installed: no Wayland compositor to take away" >&2
    exit 77
  fi
  mkdir -m 700 "$workdir/runtime"
  local socket="kronthal-startup-$$"
  XDG_RUNTIME_DIR="$workdir/runtime" weston --backend=headless-backend.so --socket="$socket" \
    --idle-time=0 --log="$workdir/weston.log" >/dev/null 2>&1 &
  local weston_pid=$!
  for _ in $(seq 1 200); do
    [ -S "$workdir/runtime/$socket" ] && break
    sleep 0.05
  done
  [ -S "$workdir/runtime/$socket" ] || { cat "$workdir/weston.log" >&2; fail "weston did not start"; return; }
  start -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
    XDG_RUNTIME_DIR="$workdir/runtime"
  # Nothing outside the compositor sees its windows; a program still running
  # after this long has long shown them.
  sleep 5
  kill -0 "$program_pid" 2>/dev/null || { fail "ended before its compositor did"; kill "$weston_pid"; return; }
  expect_line_once_gone "$weston_pid" "WAYLAND_DISPLAY «$socket»"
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
  [ "$status" -eq 0 ] || fail "$wm, $1: the second start ended with status $status, not 0"
  if [ -s "$workdir/second.err" ]; then
    fail "$wm, $1: the second start said:"
    cat "$workdir/second.err" >&2
  fi
  in_front "$2" || fail "$wm, $1: the first main window is not in front"
  xwininfo -id "$2" | grep -q 'Map State: IsViewable' || fail "$wm, $1: the window is not shown"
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
    "$wm" --replace --sm-disable >"$workdir/wm.log" 2>&1 &
    local wm_pid=$!
    for _ in $(seq 1 200); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.05
    done
    start -u QT_QPA_PLATFORM
    local first=$program_pid window
    window=$(window_of_program) || { fail "$wm: no window shown"; return; }
    xdotool windowminimize --sync "$window"
    # The launcher's busy cursor ends with a "remove" message to the root.
    xev -root -event property >"$workdir/root-events" 2>&1 &
    local xev_pid=$!
    sleep 0.5
    start_again "minimized" "$window"
    kill "$xev_pid"
    wait "$xev_pid" 2>/dev/null
    grep -q '_NET_STARTUP_INFO_BEGIN' "$workdir/root-events" ||
      fail "$wm: no start-up notification ended for the second start"
    # Another program's window in front, active, as a file manager's is
    # after a double click.
    xmessage -geometry 900x700+0+0 "another program" 2>/dev/null &
    local other_pid=$!
    xdotool search --sync --onlyvisible --class xmessage windowactivate --sync >/dev/null
    start_again "behind another program" "$window"
    local shown
    shown=$(xdotool search --onlyvisible --name "^${title//[()]/.}\$" | wc -l)
    [ "$shown" -eq 1 ] || fail "$wm: $shown main windows on the screen, not one"
    kill -0 "$first" 2>/dev/null || fail "$wm: the first start ended"
    stop_program
    kill "$other_pid" "$wm_pid"
    wait "$other_pid" "$wm_pid" 2>/dev/null
  done
}

case "$case_name" in
  no_display) check_no_display ;;
  no_fonts) check_no_fonts ;;
  no_session_bus) check_no_session_bus ;;
  c_locale_title) check_c_locale_title ;;
  memory_limit) check_memory_limit ;;
  display_lost) check_display_lost ;;
  compositor_lost) check_compositor_lost ;;
  second_start) check_second_start ;;
  *) echo "$0: unknown case $case_name" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ]
