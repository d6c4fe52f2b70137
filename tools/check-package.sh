#!/usr/bin/env bash
# Builds the Debian package, installs it with apt, starts the program from its
# menu entry's Exec line under a private X server, checks that the main window
# appears, and removes the package again. Needs root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
entry=/usr/share/applications/org.kronthal.Kronthal.desktop

cmake --preset default >/dev/null
cmake --build --preset default --target package
deb=$(ls -t build/default/kronthal_*.deb | head -n 1)

"${sudo[@]}" apt-get install -y -q "./$deb"
exec_line=$(sed -n 's/^Exec=//p' "$entry")

# From the menu entry's Exec line, in a clean environment on a private display:
# the main window must show (found by its class, since xdotool matches names
# outside ASCII badly, then its title compared).
tools/run-with-display.sh bash -c '
  # shellcheck disable=SC2086  # the Exec line is split into words, as a desktop does
  env -i DISPLAY="$DISPLAY" PATH=/usr/bin:/bin HOME="$HOME" $1 &
  program=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --class kronthal | head -n 1) || true
  name=$(xdotool getwindowname "$window" 2>/dev/null || true)
  kill "$program"
  [ "$name" = "Кронталь (2-ая, 8-ая и 16-ая)" ] || { echo "FAIL: the main window did not appear" >&2; exit 1; }
' check-package "$exec_line"
echo "the main window appeared from the menu entry's Exec line ($exec_line)"

"${sudo[@]}" apt-get remove -y -q kronthal
if dpkg-query -W kronthal 2>/dev/null | grep -q .; then
  dpkg-query -W -f='${Status}\n' kronthal | grep -q 'not-installed\|deinstall' || { echo "FAIL: still installed" >&2; exit 1; }
fi
[ ! -e /usr/bin/kronthal ] && [ ! -e "$entry" ] || { echo "FAIL: files left behind" >&2; exit 1; }
echo "the package installed, started and was removed cleanly"
