# shellcheck shell=bash disable=SC2034  # read by window_manager.sh
# Mutter as an X11 window manager, as in GNOME's X11 session.
wm_desktop=GNOME
wm_command=(mutter --x11 --replace --sm-disable)
