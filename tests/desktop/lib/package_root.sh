# shellcheck shell=bash
# shellcheck disable=SC2016  # dpkg-query's field names, not the shell's
# shellcheck disable=SC2034  # workdir and root: the sourcing check's
# What the checks of the self-contained program's Debian package in a clean
# root of another Debian release share (debian11_check.sh, debian13_check.sh):
# the root, a fresh copy of the release's pristine minbase root with the
# checks in it; the desktop tools installed by the release's own apt, their
# .debs kept for the next root of the release; that no Qt came with the
# program; the checks run inside the root. Only /proc is ever mounted in the
# root, and only while something runs in it; the root is removed at the end
# once nothing is mounted or runs in it.
#
# The sourcing check has sourced packaging/linux/debian-root.sh and
# tests/desktop/lib/report.sh. KRONTHAL_CACHE_DIR: where the pristine roots
# and the .debs are kept (/var/cache/kronthal).

package_root_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)

# The X server, window manager and AT-SPI tools that the window-manager check
# and the Orca check need, and Orca with the speech it records.
package_root_desktop_tools=(
  xvfb xauth openbox x11-utils xdotool wmctrl xclip dbus
  at-spi2-core python3-gi gir1.2-atspi-2.0
  orca speech-dispatcher-espeak-ng locales
)

# Ends the check with status 77 where no Debian root can be made.
package_root_needs_root() {
  if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null; then
    echo "skip: making a Debian root needs root and debootstrap (bash tools/install-deps.sh)"
    exit 77
  fi
}

# Makes the check's $workdir and, in it, $root: a fresh copy of the pristine
# root of the release, which is kept as cached_minbase_root's PREFIX (shared
# with whatever else uses that release's root), holding the checks, the
# program's own texts that they read (program_texts.py) and what the
# window-manager check holds the desktops document to (own_decisions.sh),
# in /opt/checks.
package_root() { # package_root PREFIX SUITE RELEASE-NAME
  local pristine
  package_root_cache=${KRONTHAL_CACHE_DIR:-/var/cache/kronthal}/$1
  pristine=$(cached_minbase_root "$package_root_cache" "$2")
  workdir=$(mktemp -d "/var/tmp/$(basename "$0" .sh).XXXXXX")
  root=$workdir/root
  trap 'discard_root "$root" && rm -rf "$workdir"' EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  say '==' "a fresh copy of the pristine $3 root"
  scratch_root "$pristine" "$root"
  mkdir -p "$root/opt/checks"
  tar -C "$package_root_source" -c tests/desktop packaging/linux/org.kronthal.Kronthal.desktop \
    windows quiz docs/desktops.md | tar -C "$root/opt/checks" -x
}

# Installs packages in the root with its apt and the indexes it has, the
# release's .debs that earlier roots downloaded reused.
package_root_install() { # package_root_install PACKAGE...
  debs_into_root "$package_root_cache-debs" "$root"
  apt_install_in_root "$root" "$@"
  debs_out_of_root "$package_root_cache-debs" "$root"
}

# The installed packages of Qt 5 or 6, one a line.
package_root_qt_packages() {
  chroot "$root" dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '/^ii/ && /qt6|qt5/ { print $2 }'
}

# That the program came without any Qt.
package_root_no_qt() {
  local qt
  qt=$(package_root_qt_packages)
  if [ -n "$qt" ]; then
    fail "no Qt package came with it, but these did: $qt"
  else
    say ok "no Qt package installed: $(chroot "$root" dpkg-query -W -f '${Package} ${Version}' kronthal)"
  fi
}

# The checks that need only the window manager and the screen reader: the
# windows under openbox, and Orca's whole test.
package_root_window_and_orca_checks=(
  "bash /opt/checks/tests/desktop/window_manager_check.sh openbox /usr/bin/kronthal"
  "/opt/checks/tests/desktop/lib/run_with_display.sh /usr/bin/python3 /opt/checks/tests/desktop/linux/orca_check.py /usr/bin/kronthal"
)

# Runs each check (a command line) inside the root with a clean environment;
# a check that fails or skips is a failure.
package_root_run_checks() { # package_root_run_checks CHECK...
  local check
  for check in "$@"; do
    say '==' "inside the root: $check"
    # shellcheck disable=SC2086  # the check's words
    if ! in_root "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
      TMPDIR=/tmp $check; then
      fail "inside the root: $check"
    fi
  done
}
