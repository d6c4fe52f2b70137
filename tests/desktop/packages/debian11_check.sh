#!/usr/bin/env bash
# shellcheck disable=SC2016  # dpkg-query's field names, not the shell's
# The self-contained program's Debian package on the oldest base it is built
# for: a clean Debian 11 root (debootstrap's minbase, with no Qt in it) gets
# the package installed by apt together with Xvfb, openbox and the AT-SPI
# tools of Debian 11, and inside the root
#  - under openbox, the main window shows at its place with its title and the
#    windows behave (window_manager_check.sh);
#  - a screen reader's short test over the accessibility bus ends with a grade
#    (atspi_check.py);
#  - Debian 11's Orca (3.38) speaks the whole test, each announcement once
#    (orca_check.py). Orca starts through the check's own start of it, which
#    leaves out Orca 3.38's search for another Orca: inside the root pgrep
#    sees the host's processes and counts any whose name holds "orca";
#  - with Debian 11's D-Bus, a start on another display sharing the bus
#    opens its own test, and a second start a moment after the first, while
#    the first is held before its window or killed there leaves one window
#    (session_starts_check.sh).
# Only /proc is ever mounted in the root; it is removed once nothing is
# mounted or runs in it.
#
#   tests/desktop/packages/debian11_check.sh PACKAGE.deb
#
# Needs root (debootstrap, chroot, mount); exit status 77 without it.
# KRONTHAL_CACHE_DIR: where the pristine root is kept (/var/cache/kronthal).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
# shellcheck source=packaging/linux/debian-root.sh
source "$source_dir/packaging/linux/debian-root.sh"
# shellcheck source=tests/desktop/lib/report.sh
source "$here/../lib/report.sh"

[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
package=$(realpath "$1")
[ -f "$package" ] || { echo "FAIL: no package $1: build it first (cmake --build --preset linux-static --target package)"; exit 1; }
if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null; then
  echo "skip: making a Debian root needs root and debootstrap (bash tools/install-deps.sh)"
  exit 77
fi

pristine=$(cached_minbase_root "${KRONTHAL_CACHE_DIR:-/var/cache/kronthal}/debian11" bullseye)
workdir=$(mktemp -d /var/tmp/debian11_check.XXXXXX)
root=$workdir/root
trap 'discard_root "$root" && rm -rf "$workdir"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

step() { say '==' "$1"; }

step "a fresh copy of the pristine Debian 11 root"
scratch_root "$pristine" "$root"
cp "$package" "$root/tmp/"
# The checks, the program's own texts that they read (program_texts.py) and
# what the window-manager check holds the desktops document to (own_decisions.sh).
mkdir -p "$root/opt/checks"
tar -C "$source_dir" -c tests/desktop packaging/linux/org.kronthal.Kronthal.desktop windows quiz docs/desktops.md | tar -C "$root/opt/checks" -x

step "the package and the desktop tools installed by apt"
install_in_root "$root" "/tmp/$(basename "$package")" \
  xvfb xauth openbox x11-utils xdotool wmctrl xclip dbus \
  at-spi2-core python3-gi gir1.2-atspi-2.0 python3-pyatspi \
  orca speech-dispatcher-espeak-ng locales

qt=$(chroot "$root" dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '/^ii/ && /qt6|qt5/ { print $2 }')
if [ -n "$qt" ]; then
  fail "no Qt package came with it, but these did: $qt"
else
  say ok "no Qt package installed: $(chroot "$root" dpkg-query -W -f '${Package} ${Version}' kronthal)"
fi

checks=(
  "bash /opt/checks/tests/desktop/window_manager_check.sh openbox /usr/bin/kronthal"
  "/opt/checks/tests/desktop/lib/run_with_display.sh /usr/bin/python3 /opt/checks/tests/desktop/linux/atspi_check.py /usr/bin/kronthal"
  "/opt/checks/tests/desktop/lib/run_with_display.sh /usr/bin/python3 /opt/checks/tests/desktop/linux/orca_check.py /usr/bin/kronthal"
)
for row in display_sharing_the_bus after_50ms while_held killed_mid_start; do
  checks+=("/opt/checks/tests/desktop/lib/run_with_display.sh bash /opt/checks/tests/desktop/linux/session_starts_check.sh $row /usr/bin/kronthal")
done
for check in "${checks[@]}"; do
  step "inside the root: $check"
  # shellcheck disable=SC2086  # the check's words
  if ! in_root "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    TMPDIR=/tmp $check; then
    fail "inside the root: $check"
  fi
done

finish "failed in the Debian 11 root" "the package installs and runs on Debian 11 with no Qt, and Orca 3.38 speaks it"
