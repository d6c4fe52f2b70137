# Sourced by the checks that run the quiz under a window manager: starts one
# of those described in window_managers/ on the current display and waits until
# it manages it. Needs processes.sh and a $workdir for the window manager's log.
# shellcheck shell=bash disable=SC2034,SC2154  # the facts and wm_pid are the checks' to read, workdir theirs to set

wm_pid=

# The window managers the checks know, by name.
window_managers() {
  local table
  for table in "$(dirname "${BASH_SOURCE[0]}")"/../window_managers/*.sh; do
    basename "$table" .sh
  done
}

# Reads a window manager's facts into wm_desktop (what its session sets
# XDG_CURRENT_DESKTOP to), wm_command, wm_needs (tools beyond the window
# manager itself), wm_wayland_socket (set for a Wayland compositor, whose
# Xwayland the checks then use) and what it decides by itself:
# wm_places_itself, wm_no_taskbar, wm_own_stacking. Fails for an unknown name.
describe_window_manager() { # describe_window_manager NAME
  local table
  table="$(dirname "${BASH_SOURCE[0]}")/../window_managers/$1.sh"
  [ -f "$table" ] || return 1
  wm_desktop='' wm_command=() wm_needs=() wm_wayland_socket='' wm_places_itself='' wm_no_taskbar='' wm_own_stacking=''
  unset -f wm_started
  # shellcheck source=/dev/null
  source "$table"
}

# Starts the described window manager in the background (wm_pid) and waits up
# to 30 seconds for it to manage the display: a window shown before then may
# never be managed.
start_window_manager() {
  "${wm_command[@]}" >>"$workdir/wm.out" 2>&1 &
  wm_pid=$!
  if declare -F wm_started >/dev/null && ! wm_started; then
    return 1
  fi
  patience=30 eventually bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}
