# shellcheck shell=bash disable=SC2034  # read by window_manager.sh
# Openbox, the window manager of LXDE and LXQt sessions.
wm_desktop=LXDE
wm_command=(openbox --sm-disable)
