#!/usr/bin/env bash
# A monkey run of the built quiz on a private X server: for a bounded time and
# number of actions, random clicks inside the main window and random keys.
# The pupil's exit button may end the program, which then starts again; the
# program must never die by a signal nor end with a failure status.
#
#   tests/desktop/linux/monkey_check.sh PROGRAM                 e.g. build/default/app/kronthal
#
# MONKEY_SECONDS (default 20) bounds the time, MONKEY_ACTIONS (default 5000)
# the number of clicks and keys; MONKEY_SEED repeats a run's choices, if not
# its timing. Exit status: 0 no crash, 1 a crash, 2 a wrong call, 77 when
# Xvfb, dbus-run-session, openbox, xdotool or xprop is missing (ctest counts
# that as skipped).
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PROGRAM (an executable)" >&2
  exit 2
fi
program=$1
seconds=${MONKEY_SECONDS:-20}
max_actions=${MONKEY_ACTIONS:-5000}
seed=${MONKEY_SEED:-$$}
for tool in Xvfb dbus-run-session openbox xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is not installed (bash tools/install-deps.sh): no monkey run" >&2
    exit 77
  fi
done
# On a private display with a session bus of its own, as in a desktop session:
# without a bus, libdbus leaks at the program's exit, which a sanitized build
# reports as a failure.
if [ -z "${MONKEY_ON_PRIVATE_DISPLAY:-}" ]; then
  MONKEY_ON_PRIVATE_DISPLAY=1 exec "$(dirname "$0")/../lib/run_with_display.sh" bash "$0" "$@"
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/monkey.XXXXXX")
program_pid=

# shellcheck source=tests/desktop/lib/processes.sh
source "$(dirname "$0")/../lib/processes.sh"
# shellcheck source=tests/desktop/lib/report.sh
source "$(dirname "$0")/../lib/report.sh"
# shellcheck source=tests/desktop/lib/window_manager.sh
source "$(dirname "$0")/../lib/window_manager.sh"
# shellcheck source=tests/desktop/lib/window_titles.sh
source "$(dirname "$0")/../lib/window_titles.sh"
# shellcheck source=tests/desktop/lib/window_places.sh
source "$(dirname "$0")/../lib/window_places.sh"
IFS=x read -r main_width main_height <<<"${MAIN_WINDOW#* }"
cleanup() {
  stop "$program_pid"
  stop "$wm_pid"
  rm -rf "$workdir"
}
trap cleanup EXIT
unset WAYLAND_DISPLAY SESSION_MANAGER QT_QPA_PLATFORM

describe_window_manager openbox
if ! start_window_manager; then
  cat "$workdir/wm.out"
  give_up "openbox did not start"
fi

RANDOM=$seed
keys=(0 1 2 3 4 5 6 7 8 9 A B C D E F comma space Tab Return Escape BackSpace)
window=
starts=0

# Fails the run when the program ended by a signal or with a failure status.
judge_end() {
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  if [ "$status" -eq 0 ]; then
    return 0
  fi
  if [ "$status" -gt 128 ]; then
    give_up "the program died by signal $((status - 128)) (start $starts, seed $seed)"
  fi
  give_up "the program ended with status $status (start $starts, seed $seed)"
}

# Starts the program and waits for its main window, found by its title's
# first word: xdotool matches names outside ASCII badly.
start_program() {
  "$program" >>"$workdir/program.log" 2>&1 &
  program_pid=$!
  starts=$((starts + 1))
  window=
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --pid "$program_pid" --name "^${MAIN_TITLE%% *}" 2>/dev/null |
      head -n 1 || true)
    if [ -n "$window" ] || ! kill -0 "$program_pid" 2>/dev/null; then
      return 0
    fi
    sleep 0.1
  done
  give_up "the main window did not show within 10 s (start $starts, seed $seed)"
}

start_program
actions=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ] && [ "$actions" -lt "$max_actions" ]; do
  if ! kill -0 "$program_pid" 2>/dev/null; then
    judge_end
    start_program
    continue
  fi
  actions=$((actions + 1))
  if [ $((RANDOM % 10)) -lt 6 ]; then
    # Inside the main window's client area. xdotool would wait 100 ms
    # after each click unless told otherwise.
    xdotool mousemove --window "$window" $((RANDOM % main_width)) $((RANDOM % main_height)) \
      click --delay 10 1 2>/dev/null || true
  else
    xdotool key "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null || true
  fi
done
if ! kill -0 "$program_pid" 2>/dev/null; then
  judge_end
fi
finish "" "monkey run: $actions actions in $seconds s, $starts starts of the program, no crash (seed $seed)"
