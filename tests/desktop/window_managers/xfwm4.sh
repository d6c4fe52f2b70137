# shellcheck shell=bash disable=SC2034  # read by window_manager.sh
# Xfwm4, the window manager of XFCE.
wm_desktop=XFCE
wm_command=(xfwm4 --replace --compositor=off)
