# shellcheck shell=bash disable=SC2034  # read by window_manager.sh
# KWin as an X11 window manager, as in KDE Plasma's X11 session. It takes a few
# seconds to start on a busy machine.
wm_desktop=KDE
wm_command=(env QT_QPA_PLATFORM=xcb KWIN_COMPOSE=N kwin_x11 --replace)
