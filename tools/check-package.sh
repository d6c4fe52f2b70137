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

cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  [ -n "${xserver:-}" ] && kill "$xserver" 2>/dev/null || true
  rm -f "${display_file:-}"
}
trap cleanup EXIT

"${sudo[@]}" apt-get install -y -q "./$deb"
exec_line=$(sed -n 's/^Exec=//p' "$entry")

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$display_file" 2>/dev/null &
xserver=$!
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"

env -i DISPLAY="$DISPLAY" PATH=/usr/bin:/bin HOME="${HOME:-/root}" $exec_line &
program=$!
# xdotool matches window names badly outside ASCII: find the window by its
# class, then compare the title.
if ! window=$(timeout 15 xdotool search --sync --onlyvisible --class kronthal | head -n 1) ||
   [ "$(xdotool getwindowname "$window")" != "Кронталь (2-ая, 8-ая и 16-ая)" ]; then
  echo "FAIL: the main window did not appear" >&2
  exit 1
fi
echo "the main window appeared from the menu entry's Exec line ($exec_line)"
kill "$program"
program=

"${sudo[@]}" apt-get remove -y -q kronthal
if dpkg-query -W kronthal 2>/dev/null | grep -q .; then
  dpkg-query -W -f='${Status}\n' kronthal | grep -q 'not-installed\|deinstall' || { echo "FAIL: still installed" >&2; exit 1; }
fi
[ ! -e /usr/bin/kronthal ] && [ ! -e "$entry" ] || { echo "FAIL: files left behind" >&2; exit 1; }
echo "the package installed, started and was removed cleanly"
