# Sourced, with its arguments, by the shell checks of the Windows program
# under Wine as a pupil uses it (win32/wine_check.sh,
# win32/wine_session_starts_check.sh): runs the check again on a private X
# display with its own session bus (run_with_display.sh), then gives it a work
# folder ($workdir) with a Wine prefix of its own, none of the caller's Qt or
# session settings, processes.sh and window_manager.sh, and
#
#   open_wine_desktop PROGRAM.exe
#
# which starts openbox, makes the prefix, and puts the program alone in a
# folder ($stick), as on a USB stick, to be started from there.
# shellcheck shell=bash
# shellcheck disable=SC2034  # workdir, wm and stick: the sourcing check's to read

wine_desktop_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "${WINE_CHECK_ON_PRIVATE_DISPLAY:-}" ]; then
  WINE_CHECK_ON_PRIVATE_DISPLAY=1 exec "$wine_desktop_lib/run_with_display.sh" bash "$0" "$@"
fi

export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_QPA_FONTDIR SESSION_MANAGER WAYLAND_DISPLAY
workdir=$(mktemp -d "${TMPDIR:-/tmp}/wine-check.XXXXXX")
export WINEPREFIX=$workdir/prefix
wm=openbox

# shellcheck source=tests/desktop/lib/processes.sh
source "$wine_desktop_lib/processes.sh"
# shellcheck source=tests/desktop/lib/window_manager.sh
source "$wine_desktop_lib/window_manager.sh"

open_wine_desktop() { # open_wine_desktop PROGRAM.exe
  describe_window_manager "$wm"
  export XDG_CURRENT_DESKTOP=$wm_desktop
  start_window_manager || { fail "openbox did not start"; exit 1; }
  "$wine_desktop_lib/wine.sh" --prepare
  say ran "Wine prefix ready"
  stick=$workdir/stick
  mkdir "$stick"
  cp "$1" "$stick/kronthal.exe"
}
