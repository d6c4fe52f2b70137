# shellcheck shell=bash disable=SC2034,SC2154  # read by window_manager.sh, which sets wm_pid
# Weston with Xwayland, standing for a Wayland session: the program is started
# with WAYLAND_DISPLAY set and no platform chosen, so that it must pick X11
# itself. Nested in the private X display, which gives it a pointer and a
# keyboard (its headless back end has none, and Xwayland then dies on the
# first synthetic click).
wm_desktop=weston
wm_needs=(Xwayland)
wm_wayland_socket="kronthal-check-$$"
wm_command=(env XDG_CONFIG_HOME="$workdir" weston --backend=x11-backend.so --use-pixman
  --xwayland --socket="$wm_wayland_socket" --width=1280 --height=1024 --idle-time=0
  --log="$workdir/wm.log")
wm_places_itself="weston places the frame, not the client area, by its own policy"
wm_no_taskbar="weston's window manager keeps only the states it knows in _NET_WM_STATE, and its shell has no task bar"
wm_own_stacking="X test input reaches the program but not weston's seat, and weston alone raises and activates (without a stacking list on X)"

# Weston's Xwayland takes a free display number and says which in the log;
# the checks then run on that display.
wm_started() {
  local display=
  for _ in $(seq 1 200); do
    display=$(grep -o 'xserver listening on display :[0-9]*' "$workdir/wm.log" 2>/dev/null |
      grep -o ':[0-9]*$' || true)
    [ -n "$display" ] && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$display" ] || return 1
  export DISPLAY=$display WAYLAND_DISPLAY=$wm_wayland_socket
  echo "weston on Wayland socket $WAYLAND_DISPLAY with Xwayland on $DISPLAY"
  # Xwayland starts with its first client; so does weston's window manager.
  xprop -root >/dev/null 2>&1 || true
}
