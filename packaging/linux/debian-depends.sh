#!/usr/bin/env bash
# Prints the Debian package dependencies of a program linked against a Debian
# root (the self-contained build's Debian 11 sysroot): dpkg-shlibdeps, run
# inside that root, reads them from the symbols files of the root's own
# libraries, so that they name the old base's packages and versions rather
# than the build machine's.
#   debian-depends.sh ROOT PROGRAM
set -euo pipefail
# shellcheck source=packaging/linux/debian-root.sh
source "$(dirname "$0")/debian-root.sh"

root=$1 program=$2
[ -x "$root/usr/bin/dpkg-shlibdeps" ] || { echo "no dpkg-shlibdeps in $root (tools/build-linux-qt.sh installs it)" >&2; exit 1; }
# dpkg-shlibdeps reads the package's debian/control from where it runs.
work=$(mktemp -d "$root/tmp/depends.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/debian"
printf 'Source: depends\n\nPackage: depends\nArchitecture: any\n' >"$work/debian/control"
# libX11-xcb has no symbols file, and its shlibs entry in Debian 11 asks for
# Debian 11's own version (2:1.7.2), which Debian 10 and Astra Linux 1.7 lack;
# the two calls the program makes of it (XGetXCBConnection,
# XSetEventQueueOwner) every version has.
echo 'libX11-xcb 1 libx11-xcb1' >"$work/debian/shlibs.local"
cp "$program" "$work/program"
in_root "$root" env -C "/tmp/${work##*/}" dpkg-shlibdeps -O program |
  sed -n 's/^shlibs:Depends=//p'
