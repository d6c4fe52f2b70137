#!/usr/bin/env bash
# Builds and tests the quiz on another Debian release than this machine's, as
# a new machine of that release would: in a pristine root made with
# debootstrap, into which this source tree (its tracked and new files, no
# build folder) is copied and the install script installs what it needs.
#
#   tools/fresh-debian-run.sh RELEASE [--whole]
#
# RELEASE is trixie (Debian 13) or sid (unstable). Without --whole: the
# build's packages alone (install-deps.sh --build), the default preset built
# and its unit, window and model tests run, what CI runs on Debian 13 and what
# unstable's ever newer Qt is tried with. With --whole (trixie only): the
# README's whole test command there, every preset and both package checks,
# the two static Qts built in the root (about an hour).
#
# The pristine root is made once and kept in KRONTHAL_CACHE_DIR
# (/var/cache/kronthal); each run works in a copy of it, removed at the end
# once nothing runs or is mounted in it. Mounted in the copy: /proc, and for
# the whole command also what its desktop checks need (a pseudo-terminal
# instance and a /dev/shm of its own, and this machine's /tmp/.X11-unix, since
# X servers' abstract sockets are shared with it: a display number taken
# outside is then seen as taken inside too); nothing of this machine's /dev.
# Needs root and debootstrap (the full install-deps.sh). The exit status is the
# command's in the root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/.." && pwd)
# shellcheck source=packaging/linux/apt-archive.sh
. "$source_dir/packaging/linux/apt-archive.sh"
# shellcheck source=packaging/linux/debian-root.sh
. "$source_dir/packaging/linux/debian-root.sh"

usage() { echo "usage: $0 trixie|sid [--whole]" >&2; exit 2; }
if [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi
release=$1 whole=${2-}
case $release:$whole in
  trixie: | sid:)
    command='bash tools/install-deps.sh --build && cmake --preset default'
    command+=' && cmake --build --preset default && ctest --preset default -L "unit|window|model"' ;;
  trixie:--whole) command=$(grep -m1 '^bash tools/install-deps.sh && cmake --workflow' "$source_dir/.ci/run") ;;
  *) usage ;;
esac
[ -n "$command" ] || { echo "no test command found in .ci/run" >&2; exit 2; }
if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null; then
  echo "making a Debian root needs root and debootstrap (bash tools/install-deps.sh)" >&2
  exit 2
fi

pristine=$(cached_minbase_root "${KRONTHAL_CACHE_DIR:-/var/cache/kronthal}/debian-$release" "$release")
workdir=$(mktemp -d /var/tmp/fresh-debian.XXXXXX)
root=$workdir/root
mounted=()
leave() {
  end_processes_in_root "$root"
  local m
  for ((m = ${#mounted[@]} - 1; m >= 0; m--)); do umount "${mounted[m]}"; done
  discard_root "$root" && rm -rf "$workdir"
}
trap leave EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== a fresh copy of the pristine Debian $release root" >&2
scratch_root "$pristine" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Unstable's archive may be served past its Release file's Valid-Until date.
[ "$release" != sid ] ||
  echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99valid-until"
mkdir -p "$root/srv/kronthal"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  (cd "$source_dir" && tar --null -T - -c --ignore-failed-read) | tar -C "$root/srv/kronthal" -x

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
if [ -n "$whole" ]; then
  mkdir -p "$root/dev/pts" "$root/dev/shm" "$root/tmp/.X11-unix" /tmp/.X11-unix
  chmod 1777 "$root/tmp" /tmp/.X11-unix
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")
fi

echo "== in the Debian $release root: $command" >&2
status=0
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root LANG=C.UTF-8 TERM=dumb bash -c "cd /srv/kronthal && $command" </dev/null || status=$?
echo "== in the Debian $release root: exit status $status" >&2
exit "$status"
