# X11 probes of windows from outside, for tests/desktop/window_manager_check.sh
# and the other checks that source this file: a window shown at last, where a
# window is, what its window manager says of it, how the window manager
# stacks it, and a pupil's clicks and closes.
# `clients` holds the windows whose frames stand in for them when the window
# manager keeps no stacking list.
# shellcheck shell=bash
clients=()

# Left, top, width and height of a window's client area on the screen.
client_area() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^  Width:/ { w = $2 } /^  Height:/ { h = $2 }
    END { print x "," y " " w "x" h }'
}

# Whether an area ("LEFT,TOP WIDTHxHEIGHT", as client_area gives it) lies
# inside another.
inside() { # inside INNER OUTER
  local il it iw ih ol ot ow oh
  IFS=', x' read -r il it iw ih <<<"$1"
  IFS=', x' read -r ol ot ow oh <<<"$2"
  [ "$il" -ge "$ol" ] && [ "$it" -ge "$ot" ] &&
    [ $((il + iw)) -le $((ol + ow)) ] && [ $((it + ih)) -le $((ot + oh)) ]
}

# The widths of a window's frame, as its window manager says: "left, right,
# top, bottom", all 0 where it says nothing.
frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*$' || true)
  echo "${extents:-0, 0, 0, 0}"
}

# Where the window manager keeps a frame on the screen: the left and top a
# client area gets when its frame, placed at the stored place, would stick out.
frame_on_screen() { # frame_on_screen ID LEFT TOP
  local left top
  IFS=', ' read -r left _ top _ <<<"$(frame_extents "$1")"
  echo "$((${2} > left ? ${2} : left)),$((${3} > top ? ${3} : top))"
}

# Whether a window tells its window manager that it cannot be resized: its
# least and its greatest size are one.
fixed_size() {
  local hints least greatest
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  least=$(sed -n 's/.*minimum size: //p' <<<"$hints")
  greatest=$(sed -n 's/.*maximum size: //p' <<<"$hints")
  [ -n "$least" ] && [ "$least" = "$greatest" ]
}
resizable() { ! fixed_size "$1"; }

states() { xprop -id "$1" _NET_WM_STATE 2>/dev/null || true; }
off_taskbar() { states "$1" | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
on_taskbar() { ! off_taskbar "$1"; }
not_transient() { ! xprop -id "$1" WM_TRANSIENT_FOR | grep -q 'window id'; }
iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }
normal() { xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }
active_window() { xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n 1; }
is_active() { [ "$(active_window)" = "$(printf '0x%x' "$1")" ]; }
# The window manager's stacking of its clients, bottom first, as decimal ids;
# without its list, the X server's stacking of the frames around them.
stacking() {
  local id
  if xprop -root _NET_CLIENT_LIST_STACKING | grep -q 'window id'; then
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
      printf '%d\n' "$id"
    done
    return
  fi
  # xwininfo lists the top first; a frame stands for the client inside it.
  for id in $(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*' | tac); do
    for client in "${clients[@]}"; do
      if [ "$(frame_of "$client")" = "$((id))" ]; then
        printf '%d\n' "$client"
      fi
    done
  done
}
# The child of the root that holds a window.
frame_of() {
  local id=$1 parent
  while :; do
    parent=$(xwininfo -id "$id" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    if [ -z "$parent" ] || xwininfo -id "$parent" -tree | grep -q '(the root window)'; then
      printf '%d\n' "$id"
      return
    fi
    id=$((parent))
  done
}
above() { # above UPPER LOWER
  local order
  order=$(stacking)
  local upper lower
  upper=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
  lower=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
  [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}
# A pupil's click at a point of a window's client area.
click_at() { # click_at ID X Y
  xdotool mousemove --window "$1" "$2" "$3" click 1
}
click_on() { # click_on ID "X Y", a point as window_places.sh gives it
  local x y
  read -r x y <<<"$2"
  click_at "$1" "$x" "$y"
}
# The window manager closes a window as its close button does; where it
# takes no such request, the window gets the close button's message directly.
close_window() {
  if xprop -root _NET_SUPPORTED | grep -q _NET_CLOSE_WINDOW; then
    wmctrl -i -c "$(printf '0x%x' "$1")"
  else
    /usr/bin/python3 - "$1" <<'PYTHON'
import sys
from Xlib import X, display, protocol
screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1]))
protocols = screen.intern_atom("WM_PROTOCOLS")
delete = screen.intern_atom("WM_DELETE_WINDOW")
message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                       data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(message)
screen.flush()
PYTHON
  fi
}

# Waits up to SECONDS for a shown window of process PID that the further
# search words match; prints the first one's id. The search is made afresh
# until then, not with --sync: xdotool 3.20160805 (Debian 12 and 13) ends a
# search at once, finding nothing, when any window on the screen goes away
# during it, as windows do while programs start (upstream mended the property
# reads in 3.20210804, not yet the listing of children).
shown_window_of() { # shown_window_of PID SECONDS [SEARCH WORD...]
  local pid=$1 until=$((SECONDS + $2)) window
  shift 2
  while [ "$SECONDS" -le "$until" ] && kill -0 "$pid" 2>/dev/null; do
    window=$(xdotool search --onlyvisible --pid "$pid" "$@" 2>/dev/null | head -n 1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  return 1
}
