# The places and sizes of the program's windows and of the main window's
# controls, in pixels at 96 dpi, by which the shell checks find and press them
# (MAIN_WINDOW, RULES_WINDOW, SCRATCHPAD_WINDOW as "left,top widthxheight";
# each control as START_BUTTON_AREA="left top width height" and
# START_BUTTON_CENTRE="x y";
# FILLED_BUTTON_CONTRAST), read from the program's own headers by
# program_places.py.
# shellcheck shell=bash
eval "$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/program_places.py")"
