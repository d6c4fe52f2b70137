#!/usr/bin/env bash
# Installs what building, running and testing the quiz needs on Debian 12 or
# 13; with --build only what building the default preset and running the
# program need (its unit, window and model tests run with it too, offscreen),
# which Debian unstable has too. Safe to run again: it asks apt only for
# packages that are missing, and for none that the release lacks.
set -euo pipefail
. "$(dirname "$0")/debian-release.sh"

build_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libxcb1-dev libx11-dev
  qt6-base-private-dev  # Qt's private Gui: the answer box made in its own font; the window tests change the offscreen screens
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fontconfig
)

# The desktop checks, the package checks, the Windows program and the self-contained Linux program.
check_packages=(
  xvfb xauth x11-utils xdotool openbox imagemagick valgrind
  xserver-xephyr x11-xserver-utils  # a screen that shrinks while the quiz is open: Xephyr, xrandr
  strace python3-fusepy  # the start on a slow home folder: its look-ups, and a home that waits
  e2fsprogs mount  # the start from a cold disk: a file system on a loop device of its own
  desktop-file-utils appstream dpkg-dev
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0 python3-pyatspi
  lintian rpm rpmlint  # the package checks: the .deb's lint, the RPM's build, lint and install
  # The APT and RPM repositories: their indexes, signatures, and dnf that reads them in their check
  apt-utils createrepo-c gnupg dnf
  gpgv  # the repositories' signatures checked; Debian 13's apt verifies with sqv and brings no gpgv
  dbus-x11 # dbus-launch, which the start without a session bus must not set off
  orca speech-dispatcher speech-dispatcher-espeak-ng libao4  # the Orca check; libao's null sink
  locales espeak-ng  # Orca in a Russian locale made by the check; how Orca's voice reads a text
  # The window managers and sessions the windows are checked under, and GTK's Qt theme of GNOME/XFCE
  metacity xfwm4 mutter kwin-x11 weston xwayland qt6-wayland qt6-gtk-platformtheme wmctrl xclip python3-xlib
  # The Windows program: its cross compiler, GoogleTest's source, Wine for its tests, the installer's builder
  g++-mingw-w64-x86-64-posix googletest wine64 nsis
  wixl msitools  # the Windows Installer package: its builder, and the tools its check reads it with
  osslsigncode   # signing the Windows files when the build is given a certificate, and its check
  # The guides in Russian: pandoc makes their HTML, which the packages and installers carry
  # (without it the program still builds, the guides and packages are left out); hunspell with
  # Debian's Russian and English dictionaries checks their spelling; Chromium's headless shell
  # shows them as a browser does. The same names in Debian 12 and 13.
  pandoc hunspell hunspell-ru hunspell-en-us chromium-headless-shell
  # The self-contained Linux program: its compiler and linker, and the Debian 11 roots it is linked against and checked in
  "$debian_clang" "${debian_clang/clang/lld}" debootstrap
)

case ${1-} in
  --build) packages=("${build_packages[@]}") ;;
  '') packages=("${build_packages[@]}" "${check_packages[@]}") ;;
  *) echo "usage: $0 [--build]" >&2; exit 2 ;;
esac
known=$debian_release
[ "$debian_release:${1-}" = sid: ] && known=''  # unstable moves too fast for the whole set of checks

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another install may hold apt's locks for a while: wait for it rather than fail.
apt_get=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)
"${apt_get[@]}" update -q

# Nothing is installed unless the release is known and has every package.
unavailable=()
for p in "${missing[@]}"; do
  [ -n "$p" ] && apt-cache show --no-all-versions "$p" >/dev/null 2>&1 || unavailable+=("${p:-clang}")
done
if [ -z "$known" ] || [ ${#unavailable[@]} -gt 0 ]; then
  system=$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME-}")
  [ -n "$known" ] || echo "$0: ${system:-this system}${1:+ with $1} is not supported; supported: $debian_supported" >&2
  [ ${#unavailable[@]} -eq 0 ] || echo "$0: not found in ${system:-this system}'s archive: ${unavailable[*]}" >&2
  echo "$0: nothing was installed" >&2
  exit 1
fi
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
