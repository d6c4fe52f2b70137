#!/usr/bin/env bash
# The built program started in a broken or unusual environment, from outside:
#
#   tests/desktop/linux/startup_check.sh CASE PROGRAM
#
# CASE is one of
#   no_display         no DISPLAY, one with no server behind it, or no plugin
#                      for the platform asked for: one plain line on standard
#                      error with Qt's reasons, status 1, no abort
#   no_fonts           a font configuration with no fonts: the program says so
#                      and still shows its window (run under run_with_display.sh);
#                      with KRONTHAL_EMBEDDED_TYPEFACE=1 (the self-contained
#                      program) it draws with the face it carries and says nothing
#   no_session_bus     no session bus: nothing the program starts outlives it
#                      (starts its own X display; skipped without dbus-launch)
#   c_locale_title     LANG=C LC_ALL=C: the legacy WM_NAME names the window
#                      (run under run_with_display.sh)
#   memory_limit       ulimit -v 100000, less than the program needs: one
#                      plain line naming what it needs and status 1, at once;
#                      given that, the window shows and the program lives on
#                      (run under run_with_display.sh)
#   display_lost       the X server killed under the program: one plain line
#                      naming the display, status 1 (starts its own X display)
#   compositor_lost    the same with a Wayland compositor, weston's headless
#                      one (skipped without weston)
# Exit status: 0 passed, 1 failed, 77 skipped.
set -uo pipefail

if [ $# -ne 2 ] || [ ! -x "$2" ]; then
  echo "usage: $0 CASE PROGRAM" >&2
  exit 2
fi
case_name=$1
program=$2
# shellcheck source=tests/desktop/lib/started_program.sh
source "$(dirname "$0")/../lib/started_program.sh"
# shellcheck source=tests/desktop/lib/processes.sh
source "$(dirname "$0")/../lib/processes.sh"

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
  if [ -n "${KRONTHAL_EMBEDDED_TYPEFACE:-}" ]; then
    ! grep -q 'не найден ни один шрифт' "$workdir/stderr" ||
      fail "no font found, although the program carries its own"
  else
    grep -q 'не найден ни один шрифт' "$workdir/stderr" ||
      fail "nothing said on standard error about the missing fonts"
  fi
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
  local left=()
  eventually none_marked "$mark" || mapfile -t left < <(marked_processes "$mark")
  if [ ${#left[@]} -gt 0 ]; then
    fail "still running after the program ended:"
    ps -o pid=,args= -p "$(IFS=,; echo "${left[*]}")" >&2
    kill -KILL "${left[@]}" 2>/dev/null
  fi
}

# The processes whose environment holds the mark, one id a line.
marked_processes() { # marked_processes MARK
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    if tr "\\0" "\\n" 2>/dev/null <"$environ" | grep -qxF "$1"; then
      pid=${environ#/proc/}
      echo "${pid%/environ}"
    fi
  done
}

none_marked() { # none_marked MARK
  [ -z "$(marked_processes "$1")" ]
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
  ( ulimit -v 100000 && exec "$program" ) >"$workdir/stdout" 2>"$workdir/stderr" &
  program_pid=$!
  if ! wait_for_end 15; then
    fail "still running 15 s after its start under ulimit -v 100000"
    stop_program
    return
  fi
  echo "under ulimit -v 100000: ended with status $ended_status"
  [ "$ended_status" -eq 1 ] || fail "status $ended_status, not 1"
  one_line_saying '^kronthal: не хватает памяти: .* нужно не меньше [0-9]+ КиБ\.$'
  local least
  least=$(sed -n 's/.* нужно не меньше \([0-9]*\) КиБ\.$/\1/p' "$workdir/stderr")
  [ -n "$least" ] || return

  # What the line asks for is enough: the start's threads, Qt's D-Bus thread
  # and the accessibility bridge's, allocate under the limit without a crash.
  ( ulimit -v "$least" && exec "$program" ) >"$workdir/stdout" 2>"$workdir/stderr" &
  program_pid=$!
  if ! window_of_program >/dev/null; then
    fail "no window under ulimit -v $least: $(head -c 300 "$workdir/stderr")"
    stop_program
    return
  fi
  kill -TERM "$program_pid"
  ended_status=0
  wait "$program_pid" || ended_status=$?
  program_pid=
  echo "under ulimit -v $least: the window showed; ended with status $ended_status when stopped"
  # Stopped by the signal, not ended by a crash before it came.
  [ "$ended_status" -eq 143 ] || fail "status $ended_status, not that of the stopping signal"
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

# The main window shown on the compositor: the client that gave a window the
# main window's title has since attached a buffer to a surface, as weston's
# protocol log tells (LOG). Its lines name a client "client 0x…" (weston 10)
# or "client 0x… (PID n)" (weston 14) before the request.
shown_on_compositor() { # shown_on_compositor LOG
  awk -v named=".set_title(\"$title\")" '
    !client && index($0, named) { client = $0; sub(/.* client /, "", client); sub(/ rq .*/, "", client); next }
    client && index($0, " client " client " rq wl_surface@") && /\.attach\(wl_buffer@/ { shown = 1; exit }
    END { exit !shown }' "$1"
}

shown_or_ended() { # shown_or_ended LOG
  shown_on_compositor "$1" || ! kill -0 "$program_pid" 2>/dev/null
}

check_compositor_lost() {
  if ! command -v weston >/dev/null; then
    echo "weston is not installed: no Wayland compositor to take away" >&2
    exit 77
  fi
  mkdir -m 700 "$workdir/runtime"
  local socket="kronthal-startup-$$"
  # The protocol scope logs every client's requests: the only place, besides
  # the compositor, where the program's window is seen shown.
  XDG_RUNTIME_DIR="$workdir/runtime" weston --backend=headless-backend.so --socket="$socket" \
    --idle-time=0 --logger-scopes=log,proto --log="$workdir/weston.log" >/dev/null 2>&1 &
  local weston_pid=$!
  for _ in $(seq 1 200); do
    [ -S "$workdir/runtime/$socket" ] && break
    sleep 0.05
  done
  [ -S "$workdir/runtime/$socket" ] || { cat "$workdir/weston.log" >&2; fail "weston did not start"; return; }
  start -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
    XDG_RUNTIME_DIR="$workdir/runtime"
  patience=30 eventually shown_or_ended "$workdir/weston.log"
  kill -0 "$program_pid" 2>/dev/null || { fail "ended before its compositor did"; kill "$weston_pid"; return; }
  shown_on_compositor "$workdir/weston.log" || { fail "no window shown"; kill "$weston_pid"; return; }
  expect_line_once_gone "$weston_pid" "WAYLAND_DISPLAY «$socket»"
}

case "$case_name" in
  no_display) check_no_display ;;
  no_fonts) check_no_fonts ;;
  no_session_bus) check_no_session_bus ;;
  c_locale_title) check_c_locale_title ;;
  memory_limit) check_memory_limit ;;
  display_lost) check_display_lost ;;
  compositor_lost) check_compositor_lost ;;
  *) echo "$0: unknown case $case_name" >&2; exit 2 ;;
esac
finish "in the case $case_name" "$case_name"
