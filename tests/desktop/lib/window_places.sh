# The places and sizes of the program's windows and of the main window's
# controls, in pixels at 96 dpi, by which the shell checks find and press them
# (MAIN_WINDOW, RULES_WINDOW, SCRATCHPAD_WINDOW as "left,top widthxheight",
# with MAIN_FRAME, RULES_FRAME, SCRATCHPAD_FRAME as fixed or sizable;
# each control as START_BUTTON_AREA="left top width height" and
# START_BUTTON_CENTRE="x y"; the clock's figures as CLOCK_AREA and
# CLOCK_CENTRE; the main window's colour as MAIN_BACKGROUND="red,green,blue";
# FILLED_BUTTON_CONTRAST), read from the program's own headers by
# program_places.py.
# shellcheck shell=bash
eval "$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/program_places.py")"

# An area ("left top width height") as ImageMagick's geometry for -crop.
area_geometry() { # area_geometry "LEFT TOP WIDTH HEIGHT"
  local left top width height
  read -r left top width height <<<"$1"
  echo "${width}x$height+$left+$top"
}
# An area as ImageMagick's -draw rectangle, from its first pixel to its last.
area_rectangle() { # area_rectangle "LEFT TOP WIDTH HEIGHT"
  local left top width height
  read -r left top width height <<<"$1"
  echo "rectangle $left,$top $((left + width - 1)),$((top + height - 1))"
}
