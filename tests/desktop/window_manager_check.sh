#!/usr/bin/env bash
# Runs the built quiz under one real window manager on a private X server and
# checks from outside, as a pupil's desktop sees it, what the windows do:
#
#   tests/desktop/window_manager_check.sh WM PROGRAM
#
# WM names one of the tables in window_managers/ (its command line, the
# desktop it stands for, what it decides by itself). Every
# window manager runs on a private Xvfb display (tests/desktop/lib/run_with_display.sh);
# weston runs nested in it, with its own Wayland socket and its Xwayland, and
# the program is started there with no platform chosen, so that it must pick
# X11 itself. The X probes are in tests/desktop/lib/x11_window_probes.sh. A
# PROGRAM ending in .exe is the Windows program, run under Wine (wine.sh) in a
# prefix of its own; KRONTHAL_WIN32_PROBE then names the win32 preset's
# tests/desktop/win32_probe.exe.
#
# Checked: each window's client area at its place and size, its frame fixed
# (the main and rules windows) or sizable (the scratchpad) as its window
# manager is told and, under Wine, as Windows holds it, the rules window
# off the task bar (also when it is shown again) and the others on it, the
# rules window going behind the main window and coming back over it with
# "Правила", a minimized scratchpad coming back active with its text on
# "Черновик", the program living on after the main window closes and ending
# with its last window, and "Выход" closing every window. Where the window
# manager decides something by itself (a place, for one), the run says so.
#
# KRONTHAL_X11_ONLY=1 names a program that carries the X11 platform alone
# (the self-contained one): the native Wayland starts are left out.
#
# Exit status: 0 all checks hold, 1 a check failed, 2 a wrong call, 77 when
# the window manager or a tool is not installed (ctest counts it as skipped).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/lib/processes.sh
source "$here/lib/processes.sh"
# shellcheck source=tests/desktop/lib/window_manager.sh
source "$here/lib/window_manager.sh"

usage() {
  echo "usage: $0 $(window_managers | paste -sd '|') PROGRAM" >&2
  exit 2
}
[ $# -eq 2 ] || usage
wm=$1
program=$(realpath "$2")
[ -x "$program" ] || usage
[ -f "$here/window_managers/$wm.sh" ] || usage
desktop_entry="$here/../../packaging/linux/org.kronthal.Kronthal.desktop"

# A private display and session bus of its own (see run_with_display.sh).
if [ -z "${WM_CHECK_ON_PRIVATE_DISPLAY:-}" ]; then
  WM_CHECK_ON_PRIVATE_DISPLAY=1 exec "$here/lib/run_with_display.sh" bash "$0" "$wm" "$program"
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/wm-check.XXXXXX")
# The Windows program runs under Wine, in a prefix made before the first start.
under_wine=()
if [[ "$program" == *.exe ]]; then
  export WINEPREFIX=$workdir/wine-prefix
  under_wine=("$here/lib/wine.sh")
  [ -f "${KRONTHAL_WIN32_PROBE:-}" ] || usage
fi
# shellcheck source=tests/desktop/lib/check_steps.sh
source "$here/lib/check_steps.sh"
cleanup() {
  stop "$program_pid"
  stop "$wm_pid"
  [ ${#under_wine[@]} -eq 0 ] || /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

describe_window_manager "$wm"
for tool in xprop xwininfo xdotool wmctrl xclip "$wm" "${wm_needs[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "skip: $tool is not installed (bash tools/install-deps.sh)"
    exit 77
  fi
done
# Closing a window where the window manager takes no close request needs python3-xlib.
if [ -n "$wm_wayland_socket" ] && ! /usr/bin/python3 -c 'import Xlib' 2>/dev/null; then
  echo "skip: python3-xlib is not installed (bash tools/install-deps.sh)"
  exit 77
fi

export LC_ALL=C.UTF-8
# What the window manager's desktop session tells its programs; on GNOME and
# XFCE it makes Qt load GTK for its theme.
export XDG_CURRENT_DESKTOP=$wm_desktop
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME SESSION_MANAGER WAYLAND_DISPLAY DESKTOP_STARTUP_ID

start_wm() {
  if ! start_window_manager; then
    cat "$workdir"/wm.* >&2 2>/dev/null || true
    fail "the window manager did not start"
    exit 1
  fi
  say ran "$wm is managing $DISPLAY"
}

# ---------------------------------------------------------------------------
# The program and its windows, seen from outside

# shellcheck source=tests/desktop/lib/x11_window_probes.sh
source "$here/lib/x11_window_probes.sh"

# shellcheck source=tests/desktop/lib/window_titles.sh
source "$here/lib/window_titles.sh"

# shellcheck source=tests/desktop/lib/window_places.sh
source "$here/lib/window_places.sh"

# shellcheck source=tests/desktop/lib/own_decisions.sh
source "$here/lib/own_decisions.sh"

start_program() {
  # As a launcher that announces start-up does.
  DESKTOP_STARTUP_ID="kronthal-check-$$_TIME0" "${under_wine[@]}" "$program" \
    >>"$workdir/program.log" 2>&1 &
  program_pid=$!
}

check_place() { # check_place NAME ID EXPECTED
  local name=$1 id=$2 expected=$3 actual pushed
  local size=${expected#* } place=${expected% *}
  # The window manager may move a new window once more after mapping it.
  for _ in $(seq 1 20); do
    actual=$(client_area "$id")
    [ "$actual" = "$expected" ] && break
    sleep 0.05
  done
  pushed="$(frame_on_screen "$id" "${place%,*}" "${place#*,}") $size"
  if [ "$actual" = "$expected" ]; then
    say ok "$name client area at $actual"
  elif [ "$actual" = "$pushed" ]; then
    say_own "$name client area at $actual, not $place: $wm keeps the whole frame on the screen"
  elif [ -n "$wm_places_itself" ] && [ "${actual#* }" = "$size" ]; then
    say_own "$name client area at $actual, not $place: $wm_places_itself"
  elif [ ${#under_wine[@]} -gt 0 ] && inside "$expected" "$actual"; then
    # Where the client area is then, wine_check.sh sees on the screen.
    say_own "$name X window at $actual around $expected: Wine draws a tool window's frame itself"
  else
    fail "$name client area at $actual, not $expected"
  fi
}

# The frame a window is given, fixed or sizable: what its window manager is
# told, and under Wine, whether Windows gives it a sizing border, which is
# what a pupil meets on Windows (the window manager follows Wine's word).
check_frame() { # check_frame NAME ID TITLE fixed|sizable
  local name=$1 id=$2 title=$3 frame=$4
  if [ "$frame" = fixed ]; then
    check "$name fixed in size for the window manager" fixed_size "$id"
  else
    check "$name sizable for the window manager" resizable "$id"
  fi
  if [ ${#under_wine[@]} -gt 0 ]; then
    check "$name with a $frame frame for Windows" \
      [ "$("$here/lib/wine.sh" --probe frame "$title")" = "$frame" ]
  fi
}

# Whether the window is the one the pupil works in. Wine 8 tells the window
# manager of a window the program brings forward only when the window is new
# or was minimized, so under Wine, Windows' own word is asked for.
in_foreground() { # in_foreground ID TITLE
  if [ ${#under_wine[@]} -gt 0 ]; then
    [ "$("$here/lib/wine.sh" --probe foreground)" = "$2" ]
  else
    is_active "$1"
  fi
}

# The main window of a program just started. A start under Wine (the first one
# into a new prefix most of all) can take a minute on a busy machine.
main_window_of_start() { patience=120 wait_for_window "$MAIN_TITLE"; }

# Buttons of the main window, at the centres of their places in its client area.
press_rules() { click_on "$main" "$RULES_BUTTON_CENTRE"; }
press_scratchpad() { click_on "$main" "$SCRATCHPAD_BUTTON_CENTRE"; }
press_exit() { click_on "$main" "$EXIT_BUTTON_CENTRE"; }
# A click on the heading, which does nothing but bring the window forward.
click_main() { click_on "$main" "$HEADING_CENTRE"; }
# Mutter 48 takes the first click on a newly started program's window only
# to activate it, even where it shows the window active already: a pupil's
# first click, on the heading, where it does nothing else, and the window
# active before its buttons are pressed.
activate_main() {
  click_main
  eventually in_foreground "$main" "$MAIN_TITLE" || true
}

# ---------------------------------------------------------------------------

start_wm
[ ${#under_wine[@]} -eq 0 ] || "$here/lib/wine.sh" --prepare
start_program
main=$(main_window_of_start) || finish "before the main window opened" ""
check_place Form1 "$main" "$MAIN_WINDOW"
check_frame Form1 "$main" "$MAIN_TITLE" "$MAIN_FRAME"
check "main window on the task bar" on_taskbar "$main"
entry_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
if [ ${#under_wine[@]} -eq 0 ]; then
  check "WM_CLASS names the desktop entry's StartupWMClass \"$entry_class\"" \
    bash -c "xprop -id $main WM_CLASS | grep -q '\"$entry_class\"'"
else
  say info "Wine names the window class after the program file: $(xprop -id "$main" WM_CLASS)"
fi

# The scratchpad: on the task bar; minimized, it comes back with its text.
activate_main
press_scratchpad
scratchpad=$(wait_for_window "$SCRATCHPAD_TITLE") || exit 1
clients=("$main" "$scratchpad")
check_place Form3 "$scratchpad" "$SCRATCHPAD_WINDOW"
check_frame Form3 "$scratchpad" "$SCRATCHPAD_TITLE" "$SCRATCHPAD_FRAME"
check "scratchpad on the task bar" on_taskbar "$scratchpad"
check "scratchpad active" eventually is_active "$scratchpad"
xdotool type --delay 20 "1011"
xdotool windowminimize "$scratchpad"
if eventually iconic "$scratchpad"; then
  click_main
  eventually is_active "$main" || true
  press_scratchpad
  check "\"Черновик\" brings the minimized scratchpad back" eventually normal "$scratchpad"
  check "the scratchpad is active again" eventually is_active "$scratchpad"
  check "the scratchpad is in front" eventually above "$scratchpad" "$main"
else
  say_own "$wm does not minimize a window on request: no minimize to undo"
fi
# The text, read back the way the pupil would copy it.
xdotool key ctrl+a ctrl+c
check "the scratchpad holds its text" \
  eventually bash -c "[ \"\$(xclip -o -selection clipboard)\" = 1011 ]"

# The rules window: off the task bar, owned by no window, behind and over Form1.
click_main
press_rules
rules=$(wait_for_window "$RULES_TITLE") || exit 1
clients+=("$rules")
check_place Form2 "$rules" "$RULES_WINDOW"
check_frame Form2 "$rules" "$RULES_TITLE" "$RULES_FRAME"
say info "Form2 $(xprop -id "$rules" _NET_WM_WINDOW_TYPE)"
check "rules window not transient for any window" not_transient "$rules"
if [ -n "$wm_no_taskbar" ]; then
  say_own "rules window task-bar hint: $wm_no_taskbar"
else
  check "rules window off the task bar once mapped" eventually off_taskbar "$rules"
fi
check "rules window active" eventually in_foreground "$rules" "$RULES_TITLE"
if [ -n "$wm_own_stacking" ]; then
  say_own "rules window behind and over the main window: $wm_own_stacking"
else
  click_main
  check "main window over the rules window once activated" eventually above "$main" "$rules"
  check "main window active" eventually is_active "$main"
  press_rules
  check "\"Правила\" brings the rules window back over the main window" \
    eventually above "$rules" "$main"
  check "rules window active again" eventually in_foreground "$rules" "$RULES_TITLE"
  check "rules window still off the task bar" off_taskbar "$rules"
  check_place Form2 "$rules" "$RULES_WINDOW"
fi

# Closing the main window leaves the others; the program ends after the last.
close_window "$main"
check "main window closed" eventually bash -c "! xwininfo -id $main >/dev/null"
check "rules window and scratchpad stay open" \
  bash -c "xwininfo -id $rules | grep -q IsViewable && xwininfo -id $scratchpad | grep -q IsViewable"
check "the program lives on" running
close_window "$scratchpad"
check "scratchpad closed" eventually bash -c "! xwininfo -id $scratchpad >/dev/null"
sleep 0.3
check "the program lives on with the rules window alone" running
close_window "$rules"
check "the program ends with its last window" eventually ended
expect_clean_exit

# "Выход" before a test ends the program with every window.
start_program
main=$(main_window_of_start) || finish "before the main window opened again" ""
activate_main
press_scratchpad
wait_for_window "$SCRATCHPAD_TITLE" >/dev/null || exit 1
if [ -z "$wm_own_stacking" ]; then
  click_main
  press_rules
  wait_for_window "$RULES_TITLE" >/dev/null || exit 1
else
  # The new rules window's frame would lie over "Выход", with nothing on X to
  # bring the main window back over it.
  say_own "\"Выход\" pressed with the scratchpad open only: $wm_own_stacking"
fi
click_main
press_exit
check "\"Выход\" ends the program with all its windows" eventually ended
expect_clean_exit

if [ -n "$wm_wayland_socket" ] && [ -n "${KRONTHAL_X11_ONLY:-}" ]; then
  say ok "with WAYLAND_DISPLAY set, the program ran on X11, the one platform it carries"
elif [ -n "$wm_wayland_socket" ]; then
  say ok "with WAYLAND_DISPLAY set and no platform chosen, the program ran on X11"
  # On native Wayland, chosen by the user or for want of an X server: it
  # runs, with no window on X.
  for how in "QT_QPA_PLATFORM=wayland" "-u DISPLAY"; do
    # shellcheck disable=SC2086  # an env option and its argument
    env $how QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >>"$workdir/program.log" 2>&1 &
    program_pid=$!
    check "on native Wayland (env $how), the program opens its three windows (seen over AT-SPI)" \
      /usr/bin/python3 "$here/lib/windows_over_atspi.py" "$program_pid"
    check "and runs" running
    check "and shows no window on X" bash -c "! xdotool search --pid $program_pid . >/dev/null 2>&1"
    stop "$program_pid"
    program_pid=
  done
fi

# docs/desktops.md is about the Linux desktops; what Wine decides is in docs/win32-program.md.
[ ${#under_wine[@]} -gt 0 ] || check_own_decisions_listed

finish "under $wm" "every window behaves under $wm"
