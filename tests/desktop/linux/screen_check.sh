#!/usr/bin/env bash
# The built quiz on a classroom's screen and desktop settings, checked from
# outside under openbox on a private X display (run_with_display.sh):
#
#   tests/desktop/linux/screen_check.sh CASE PROGRAM
#
# CASE is one of
#   small_screen  an 800x600 screen: every window wholly on the screen, frame
#                 and title bar included, at its designed size; the main
#                 window, which fits, at its designed place
#   large_fonts   QT_FONT_DPI=144 on a 1024x768 screen: every window wholly on
#                 the screen, the main window at 1.5 times its designed size
#   scale_factor  QT_SCALE_FACTOR=3 on a 1024x768 screen: the main window,
#                 larger than the screen, with its title bar and top-left
#                 corner on it, and "Начать тест" too
#   dark_theme    GTK's Adwaita:dark theme: the text of "Начать тест" as
#                 readable on its green fill as the design's black, while the
#                 theme darkens the standard buttons
#   shrinking_screen  the screen shrunk with xrandr from 1280x1024 to 800x600
#                 while every window is open (a projector plugged in): the
#                 windows that left it come back wholly onto it, the main
#                 window, which fits, stays at its place. Xvfb cannot change
#                 its size, so the program runs on a resizable Xephyr inside it
# Exit status: 0 passed, 1 failed, 2 a wrong call, 77 when a tool is missing.
set -euo pipefail

usage() {
  echo "usage: $0 small_screen|large_fonts|scale_factor|dark_theme|shrinking_screen PROGRAM" >&2
  exit 2
}
if [ $# -ne 2 ] || [ ! -x "$2" ]; then usage; fi
case_name=$1
program=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
case "$case_name" in
  small_screen) screen_size=800x600 ;;
  large_fonts | scale_factor) screen_size=1024x768 ;;
  dark_theme) screen_size=1280x1024 ;;
  shrinking_screen) screen_size=1600x1200 ;; # room for Xephyr's largest size
  *) usage ;;
esac
tools=(Xvfb dbus-run-session openbox xdotool xprop xwininfo import convert)
[ "$case_name" = shrinking_screen ] && tools+=(Xephyr xrandr)
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "skip: $tool is not installed (bash tools/install-deps.sh)"
    exit 77
  fi
done
if [ -z "${SCREEN_CHECK_ON_PRIVATE_DISPLAY:-}" ]; then
  SCREEN_CHECK_ON_PRIVATE_DISPLAY=1 XVFB_SCREEN_SIZE=$screen_size \
    exec "$here/../lib/run_with_display.sh" bash "$0" "$@"
fi

export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_FONT_DPI QT_SCALE_FACTOR WAYLAND_DISPLAY \
  SESSION_MANAGER GTK_THEME
workdir=$(mktemp -d "${TMPDIR:-/tmp}/screen-check.XXXXXX")
wm=openbox

# shellcheck source=tests/desktop/lib/processes.sh
source "$here/../lib/processes.sh"
# shellcheck source=tests/desktop/lib/check_steps.sh
source "$here/../lib/check_steps.sh"
# shellcheck source=tests/desktop/lib/window_manager.sh
source "$here/../lib/window_manager.sh"
# shellcheck source=tests/desktop/lib/window_titles.sh
source "$here/../lib/window_titles.sh"
# shellcheck source=tests/desktop/lib/window_places.sh
source "$here/../lib/window_places.sh"
# shellcheck source=tests/desktop/lib/x11_window_probes.sh
source "$here/../lib/x11_window_probes.sh"
nested_pid=
cleanup() {
  stop "$program_pid"
  stop "$wm_pid"
  stop "$nested_pid"
  rm -rf "$workdir"
}
trap cleanup EXIT

# A resizable X server of 1280x1024 inside the private display, which takes
# over as the display of the window manager and the program.
start_nested_display() {
  Xephyr -displayfd 3 -screen 1280x1024 -resizeable -nolisten tcp -noreset 3>"$workdir/nested" \
    >"$workdir/xephyr.log" 2>&1 &
  nested_pid=$!
  patience=30 eventually grep -q '^[0-9][0-9]*$' "$workdir/nested" ||
    { echo "FAIL    Xephyr did not start" >&2; cat "$workdir/xephyr.log" >&2; exit 1; }
  DISPLAY=":$(cat "$workdir/nested")"
  export DISPLAY
  screen_size=1280x1024
}
[ "$case_name" = shrinking_screen ] && start_nested_display

describe_window_manager openbox
start_window_manager || give_up "openbox did not start"

# The program's framed, mapped window with this title; prints its id.
# (xdotool's own --name matching takes one Cyrillic title for another.)
framed_window_titled() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" . 2>/dev/null); do
    if xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$1" &&
      xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
      printf '%s\n' "$id"
      return 0
    fi
  done
  return 1
}
wait_for_framed_window() {
  for _ in $(seq 1 150); do
    framed_window_titled "$1" && return 0
    sleep 0.1
  done
  return 1
}
# Said by the caller of wait_for_framed_window, which reads the id from its
# output: a give_up inside the command substitution would end only that.
no_window() { give_up "no window titled \"$1...\" appeared"; }

# The window's frame, as the window manager put it around the client area,
# lies wholly on the screen.
frame_on_the_screen() {
  local x y w h left right top bottom width height
  IFS=', x' read -r x y w h <<<"$(client_area "$1")"
  IFS=', ' read -r left right top bottom <<<"$(frame_extents "$1")"
  IFS=x read -r width height <<<"$screen_size"
  echo "        client area $x,$y ${w}x$h, frame $left $right $top $bottom, screen $screen_size"
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + w + right)) -le "$width" ] && [ $((y + h + bottom)) -le "$height" ]
}
# The top-left corner of the window's frame, and so its title bar, on the
# screen, and a point of its client area too.
corner_and_point_on_the_screen() { # corner_and_point_on_the_screen ID X Y
  local x y left top width height
  IFS=', x' read -r x y _ _ <<<"$(client_area "$1")"
  IFS=', ' read -r left _ top _ <<<"$(frame_extents "$1")"
  IFS=x read -r width height <<<"$screen_size"
  echo "        client area at $x,$y, frame $left $top, point $((x + $2)),$((y + $3))"
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + $2)) -lt "$width" ] && [ $((y + $3)) -lt "$height" ]
}
client_size() { [ "$(client_area "$1" | cut -d' ' -f2)" = "$2" ]; }
client_place() { [ "$(client_area "$1" | cut -d' ' -f1)" = "$2" ]; }

# WCAG's contrast ratio of the most distinct inner pixel of a part of a
# window to the colour at that part's left edge: a button's text on its fill.
# Prints it, and the fill's relative luminance.
contrast_in() { # contrast_in ID "X Y WIDTH HEIGHT"
  local w h
  read -r _ _ w h <<<"$2"
  import -window "$1" "$workdir/shot.png"
  convert "$workdir/shot.png" -crop "$(area_geometry "$2")" +repage -depth 8 rgb:"$workdir/part.rgb"
  /usr/bin/python3 - "$here/../lib" "$workdir/part.rgb" "$w" "$h" <<'PYTHON'
import sys
sys.path.insert(0, sys.argv[1])
from program_places import luminance
data = open(sys.argv[2], "rb").read()
width, height = int(sys.argv[3]), int(sys.argv[4])
def pixel(x, y):
    i = 3 * (y * width + x)
    return data[i], data[i + 1], data[i + 2]
fill = luminance(*pixel(5, height // 2))
best = 1.0
for y in range(4, height - 4):
    for x in range(4, width - 4):
        other = luminance(*pixel(x, y))
        best = max(best, (max(fill, other) + 0.05) / (min(fill, other) + 0.05))
print(f"{best:.2f} {fill:.3f}")
PYTHON
}

start_program() {
  env "$@" "$program" >>"$workdir/program.log" 2>&1 &
  program_pid=$!
}

# A point of the main window given in pixels at 96 dpi, times the ratio of
# the screen's pixels to those.
scaled() { # scaled RATIO "X Y"
  awk -v r="$1" -v p="$2" 'BEGIN { split(p, xy, " "); printf "%d %d", xy[1] * r, xy[2] * r }'
}

open_all_windows() {
  main=$(wait_for_framed_window "$MAIN_TITLE") || no_window "$MAIN_TITLE"
  # The scratchpad first: moved up, the rules window covers "Черновик".
  click_on "$main" "$(scaled "$1" "$SCRATCHPAD_BUTTON_CENTRE")"
  scratchpad=$(wait_for_framed_window "$SCRATCHPAD_TITLE") || no_window "$SCRATCHPAD_TITLE"
  click_on "$main" "$(scaled "$1" "$RULES_BUTTON_CENTRE")"
  rules=$(wait_for_framed_window "$RULES_TITLE") || no_window "$RULES_TITLE"
}

check_windows() { # check_windows RATIO
  local main rules scratchpad
  open_all_windows "$1"
  check "main window wholly on the screen" frame_on_the_screen "$main"
  check "rules window wholly on the screen" frame_on_the_screen "$rules"
  check "scratchpad wholly on the screen" frame_on_the_screen "$scratchpad"
  if [ "$1" = 1 ]; then
    check "main window at its place and size" client_place "$main" "${MAIN_WINDOW% *}"
    check "main window at its size" client_size "$main" "${MAIN_WINDOW#* }"
    check "rules window at its size" client_size "$rules" "${RULES_WINDOW#* }"
    check "scratchpad at its size" client_size "$scratchpad" "${SCRATCHPAD_WINDOW#* }"
  else
    check "main window at 1.5 times its size" client_size "$main" \
      "$(scaled 1.5 "$(tr x ' ' <<<"${MAIN_WINDOW#* }")" | tr ' ' x)"
  fi
}

# The fill luminance of "Правила" in the main window's first frame drawn.
rules_fill_dark() { # rules_fill_dark WINDOW
  local rules
  read -r _ rules <<<"$(contrast_in "$1" "$RULES_BUTTON_AREA")"
  awk -v l="$rules" 'BEGIN { exit !(l < 0.2) }'
}

readable_on_dark_theme() {
  local main start rules
  main=$(wait_for_framed_window "$MAIN_TITLE") || no_window "$MAIN_TITLE"
  check "the theme is dark: \"Правила\" is filled dark" eventually rules_fill_dark "$main"
  read -r start _ <<<"$(contrast_in "$main" "$START_BUTTON_AREA")"
  read -r _ rules <<<"$(contrast_in "$main" "$RULES_BUTTON_AREA")"
  echo "        \"Начать тест\": contrast $start; \"Правила\" fill luminance $rules"
  # Smoothed letters come within half a point of the design's colours.
  check "\"Начать тест\" as readable as the design's text on its fill ($FILLED_BUTTON_CONTRAST:1)" \
    awk -v c="$start" -v d="$FILLED_BUTTON_CONTRAST" 'BEGIN { exit !(c >= d - 0.5) }'
}

# The window's frame reaches past a screen of that size.
reaches_past() { # reaches_past ID SIZE
  local screen_size=$2
  ! frame_on_the_screen "$1" >/dev/null
}

# The screen shrunk while every window is open.
windows_follow_shrinking_screen() {
  local main rules scratchpad
  open_all_windows 1
  check "scratchpad reaching past 800x600 before" reaches_past "$scratchpad" 800x600
  xrandr -s 800x600
  screen_size=800x600
  patience=15 eventually bash -c 'xrandr | grep -q "current 800 x 600"'
  for window in scratchpad rules main; do
    patience=15 eventually frame_on_the_screen "${!window}" >/dev/null || true
  done
  check "scratchpad back wholly on the screen" frame_on_the_screen "$scratchpad"
  check "rules window back wholly on the screen" frame_on_the_screen "$rules"
  check "main window, which fits, at its place" client_place "$main" "${MAIN_WINDOW% *}"
}

case "$case_name" in
  shrinking_screen)
    start_program
    windows_follow_shrinking_screen
    ;;
  small_screen)
    start_program
    check_windows 1
    ;;
  large_fonts)
    start_program QT_FONT_DPI=144
    check_windows 1.5
    ;;
  scale_factor)
    start_program QT_SCALE_FACTOR=3
    main=$(wait_for_framed_window "$MAIN_TITLE") || no_window "$MAIN_TITLE"
    # The centre of "Начать тест", three times over.
    read -r x y <<<"$(scaled 3 "$START_BUTTON_CENTRE")"
    check "main window's title bar and \"Начать тест\" on the screen" \
      corner_and_point_on_the_screen "$main" "$x" "$y"
    ;;
  dark_theme)
    start_program XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    readable_on_dark_theme
    ;;
esac
finish "on the $screen_size screen" "$case_name"
