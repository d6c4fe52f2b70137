# shellcheck shell=bash disable=SC2034  # read by window_manager.sh
# Metacity, the window manager of the GNOME Flashback session.
wm_desktop=GNOME-Flashback:GNOME
wm_command=(metacity --replace --sm-disable --no-composite)
