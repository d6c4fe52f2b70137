#!/usr/bin/env bash
# The Windows program under Wine, as a pupil uses it, on a private X display
# with openbox, in a Wine prefix of its own made for this run:
#
#   tests/desktop/win32/wine_check.sh PROGRAM.exe [LINUX_PROGRAM]
#
# Checked: the program started from a folder of its own, as from a USB stick;
# the main window at its place and size with its title; a second start
# bringing the minimized main window back and ending; a short test by
# clicks and keys (start, a wrong answer, check, next, the notice for an
# unchecked question, the questions up to the first graded one, the grade on
# "Выход", and the end on the next "Выход" with status 0, every window
# closed); the buttons' text in the
# bold face the design gives it; the rules window off the
# task bar, its picture at its place on the screen; and nothing written beside
# the program. With LINUX_PROGRAM (the Linux build of the same sources; left
# out when it is not built) the same test is taken there too and the main
# window compared with it at the start and at the grade, the clock and the
# buttons in the system's style left out: windows/forms/form1_design.h fixes every
# other control's place, size and colour, and both draw Arial's metric twin.
# KRONTHAL_WIN32_PROBE names the win32 preset's tests/desktop/win32_probe.exe.
# KRONTHAL_WINE_SCREENSHOTS names a folder that gets the main window under
# Wine at the start (the README's screenshot).
#
# Exit status: 0 all checks hold, 1 a check failed, 2 a wrong call, 77 when a
# tool is not installed (ctest counts it as skipped).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ] || [ ! -f "$1" ] || [ ! -f "${KRONTHAL_WIN32_PROBE:-}" ]; then
  echo "usage: $0 PROGRAM.exe [LINUX_PROGRAM]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
linux_program=${2:-}
for tool in Xvfb dbus-run-session openbox xprop xwininfo xdotool wmctrl import compare convert \
  /usr/lib/wine/wine64; do
  if ! command -v "$tool" >/dev/null; then
    echo "skip: $tool is not installed (bash tools/install-deps.sh)"
    exit 77
  fi
done
if [ -n "$linux_program" ] && [ ! -x "$linux_program" ]; then
  echo "no comparison with the Linux program: $linux_program is not built (cmake --workflow --preset default)"
  linux_program=
fi

# shellcheck source=tests/desktop/lib/wine_desktop.sh
source "$here/../lib/wine_desktop.sh" "$@"
# shellcheck source=tests/desktop/lib/check_steps.sh
source "$here/../lib/check_steps.sh"
# shellcheck source=tests/desktop/lib/x11_window_probes.sh
source "$here/../lib/x11_window_probes.sh"
cleanup() {
  keep_pictures
  stop "$program_pid"
  stop "$wm_pid"
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$workdir"
}
# After a failure the pictures taken stay in KRONTHAL_CHECK_PICTURES (the
# build folder's, set by ctest), named in the output.
keep_pictures() {
  if [ "$(failures_so_far)" -gt 0 ] && [ -n "${KRONTHAL_CHECK_PICTURES:-}" ]; then
    mkdir -p "$KRONTHAL_CHECK_PICTURES"
    find "$workdir" -maxdepth 1 -name '*.png' -exec cp {} "$KRONTHAL_CHECK_PICTURES" \;
    import -window root "$KRONTHAL_CHECK_PICTURES/screen-at-the-end.png" 2>/dev/null || true
    echo "the pictures taken are kept in $KRONTHAL_CHECK_PICTURES"
  fi
}
trap cleanup EXIT

# shellcheck source=tests/desktop/lib/window_titles.sh
source "$here/../lib/window_titles.sh"
# shellcheck source=tests/desktop/lib/window_places.sh
source "$here/../lib/window_places.sh"

open_wine_desktop "$exe"

# The main window's client area without the clock, whose seconds differ, and
# without the two buttons drawn in the system's own style ("Правила",
# "Черновик"), which differs between the two.
main_picture() { # main_picture ID FILE
  import -window "$1" "$2.full.png"
  convert "$2.full.png" -fill black -draw "$(area_rectangle "$CLOCK_AREA")" \
    -draw "$(area_rectangle "$RULES_BUTTON_AREA")" \
    -draw "$(area_rectangle "$SCRATCHPAD_BUTTON_AREA")" "$2"
}
# Pixels of two pictures of the same size that differ by more than a tenth
# of the colour range; the count, or "size" when the sizes differ.
differing_pixels() { # differing_pixels A B
  local a b
  a=$(identify -format '%wx%h' "$1")
  b=$(identify -format '%wx%h' "$2")
  [ "$a" = "$b" ] || { echo "size $a against $b"; return; }
  compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true
}
# The same for the means of 8 x 8 pixel blocks: a control out of place or
# in another colour shows, the edges of letters smoothed by another font
# engine hardly do.
differing_blocks() { # differing_blocks A B
  convert "$1" -filter box -resize 12.5% "$1.blocks.png"
  convert "$2" -filter box -resize 12.5% "$2.blocks.png"
  differing_pixels "$1.blocks.png" "$2.blocks.png"
}
# The clock's seconds change between two pictures of the window once Windows
# draws it.
clock_moves() {
  local before=$workdir/clock-before.png after=$workdir/clock-after.png
  [ -f "$before" ] || import -window "$main" -crop "$(area_geometry "$CLOCK_AREA")" +repage "$before"
  import -window "$main" -crop "$(area_geometry "$CLOCK_AREA")" +repage "$after"
  if [ "$(differing_pixels "$before" "$after")" = 0 ]; then return 1; fi
  rm -f "$before"
}
pixel() { # pixel FILE X Y: its colour as r,g,b
  convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)],%[fx:int(255*u.p{$2,$3}.g)],%[fx:int(255*u.p{$2,$3}.b)]" info:
}
# The colour at the middle of the answer box's place in a picture of the
# main window.
answer_box_pixel() { # answer_box_pixel FILE
  local x y
  read -r x y <<<"$ANSWER_BOX_CENTRE"
  pixel "$1" "$x" "$y"
}

# Buttons and the answer box, at the middle of their places in the client area.
press_start() { click_on "$main" "$START_BUTTON_CENTRE"; }
press_check() { click_on "$main" "$CHECK_BUTTON_CENTRE"; }
press_next() { click_on "$main" "$NEXT_BUTTON_CENTRE"; }
press_exit() { click_on "$main" "$EXIT_BUTTON_CENTRE"; }
press_rules() { click_on "$main" "$RULES_BUTTON_CENTRE"; }
answer() {
  click_on "$main" "$ANSWER_BOX_CENTRE"
  xdotool type --delay 30 "$1"
}

# A test of wrong answers up to the first graded question, with the notice
# for an unchecked question; leaves the grade on show. Pictures at the start
# and at the grade: NAME-*.png.
take_test() { # take_test NAME
  local name=$1 notice
  main_picture "$main" "$workdir/$name-start.png"
  press_start
  for question in $(seq "$FIRST_GRADED_QUESTION"); do
    answer "x"
    press_check
    [ "$question" -lt "$FIRST_GRADED_QUESTION" ] && press_next
    if [ "$question" -eq 1 ]; then
      # The second question is not checked yet.
      press_next
      notice=$(wait_for_window "$NOTICE_TITLE") || return 1
      say ok "$name: \"$NOTICE_TITLE\" for an unchecked question"
      # The notice has the focus, as a modal message box does.
      check "$name: the notice is active" eventually is_active "$notice"
      xdotool key Return
      check "$name: the notice closes on Enter" eventually bash -c "! xwininfo -id $notice >/dev/null"
    fi
  done
  press_exit
  # The grade is on show once the answer box has gone: the window's own
  # colour stands where it was.
  grade_on_show() {
    main_picture "$main" "$workdir/$name-grade.png" &&
      [ "$(answer_box_pixel "$workdir/$name-grade.png")" = "$MAIN_BACKGROUND" ]
  }
  eventually grade_on_show || true
}

# ---------------------------------------------------------------------------
# The Windows program

(cd "$stick" && exec "$here/../lib/wine.sh" kronthal.exe >>"$workdir/program.log" 2>&1) &
program_pid=$!
# Wine's first start of a program in a new prefix is slow on a busy machine.
main=$(patience=120 wait_for_window "$MAIN_TITLE") || finish "before the main window opened" ""
say ok "main window titled \"$MAIN_TITLE\""
main_at_its_place() { [ "$(client_area "$main")" = "$MAIN_WINDOW" ]; }
check "main window's client area at $MAIN_WINDOW" eventually main_at_its_place
main_at_its_place || say "" "(at $(client_area "$main"))"
if [ -n "${KRONTHAL_WINE_SCREENSHOTS:-}" ]; then
  mkdir -p "$KRONTHAL_WINE_SCREENSHOTS"
  import -window "$(frame_of "$main")" "$KRONTHAL_WINE_SCREENSHOTS/wine-start.png"
fi

# A second start, with the main window minimized: it brings that window back
# and ends by itself, opening none of its own. Minimized by Windows, as its
# title bar's button does: Wine 8 does not hear of a minimize by the window
# manager.
"$here/../lib/wine.sh" --probe minimize "$MAIN_TITLE"
check "the main window minimized" eventually iconic "$main"
(cd "$stick" && exec "$here/../lib/wine.sh" --captured kronthal.exe >>"$workdir/program.log" 2>&1) &
second_pid=$!
if patience=120 eventually bash -c "! kill -0 $second_pid"; then
  second_status=0
  wait "$second_pid" || second_status=$?
  check "a second start ends by itself with status 0 (its status: $second_status)" \
    [ "$second_status" -eq 0 ]
else
  fail "a second start is still running"
  stop "$second_pid"
fi
check "the second start brings the main window back" eventually normal "$main"
# Wine shows a window on X that Windows may still hold minimized, parked
# off its place and undrawn: the state is read back through Windows too.
restored_for_windows() { ! "$here/../lib/wine.sh" --probe iconic "$MAIN_TITLE"; }
check "Windows holds the main window restored" eventually restored_for_windows
check "the main window back at $MAIN_WINDOW" eventually main_at_its_place
check "the main window drawn again: its clock moves" eventually clock_moves
check "the main window is active again" eventually is_active "$main"
check "one main window" [ "$(wmctrl -l | grep -cF "$MAIN_TITLE")" = 1 ]
# A main window still minimized leaves nothing to click.
[ "$(failures_so_far)" -eq 0 ] || finish "before the test was taken" ""

take_test wine
check "the answer box is hidden at the grade" \
  [ "$(answer_box_pixel "$workdir/wine-grade.png")" = "$MAIN_BACKGROUND" ]
# Wine draws the buttons' text unsmoothed, which makes the bold face look
# thin: its width tells the faces apart.
check "the buttons the design sets in bold drawn in the bold face" \
  /usr/bin/python3 "$here/../lib/bold_text.py" "$workdir/wine-start.png.full.png"

press_rules
rules=$(wait_for_window "$RULES_TITLE") || exit 1
check "rules window off the task bar" eventually off_taskbar "$rules"
# Wine draws a tool window's frame itself, inside its X window: the client
# area is found on the screen, where the picture must stand at the rules
# window's place, cut off where the window ends.
IFS=', x' read -r rules_left rules_top rules_width rules_height <<<"$RULES_WINDOW"
read -r picture_width picture_height <<<"$(identify -format '%w %h' "$here/../../../assets/rules.jpg")"
shown_size="$((picture_width < rules_width ? picture_width : rules_width))"
shown_size+=" $((picture_height < rules_height ? picture_height : rules_height))"
convert "$here/../../../assets/rules.jpg" -crop "$(area_geometry "0 0 $shown_size")" +repage \
  "$workdir/rules-drawn.png"
rules_picture_shown() {
  import -window root -crop "$(area_geometry "$rules_left $rules_top $shown_size")" +repage \
    "$workdir/rules-shown.png"
  differ=$(differing_pixels "$workdir/rules-shown.png" "$workdir/rules-drawn.png")
  [ "$differ" = 0 ]
}
check "the rules picture on the screen at $rules_left,$rules_top" eventually rules_picture_shown
[ "$differ" = 0 ] || say "" "($differ pixels differ)"
check "the rules window's client area inside its X window" \
  inside "$RULES_WINDOW" "$(client_area "$rules")"

click_on "$main" "$HEADING_CENTRE"
press_exit
check "the second \"Выход\" ends the program with all its windows" eventually ended
expect_clean_exit
check "nothing written beside the program" \
  [ "$(find "$stick" -mindepth 1 -printf '%P\n')" = kronthal.exe ]

# ---------------------------------------------------------------------------
# The same test in the Linux program: the same pixels where the table fixes them

if [ -n "$linux_program" ]; then
  "$linux_program" >>"$workdir/program.log" 2>&1 &
  program_pid=$!
  main=$(wait_for_window "$MAIN_TITLE") || exit 1
  take_test linux
  press_exit
  eventually ended || true
  expect_clean_exit
  IFS=x read -r main_width main_height <<<"${MAIN_WINDOW#* }"
  blocks=$(((main_width / 8) * (main_height / 8)))
  for moment in start grade; do
    differ=$(differing_blocks "$workdir/wine-$moment.png" "$workdir/linux-$moment.png")
    # Of its blocks, a whole window one pixel lower changes about 100,
    # another question some 250.
    check "main window at the $moment as on Linux ($differ of $blocks blocks differ)" \
      bash -c "[[ '$differ' =~ ^[0-9]+$ ]] && [ '$differ' -le ${KRONTHAL_WINE_BLOCKS_DIFFERING:-60} ]"
  done
fi

finish "of the Windows program under Wine" "the Windows program under Wine"
