# shellcheck shell=bash
# Sourced by what makes and uses Debian root folders (tools/build-linux-qt.sh,
# the Debian 11 check): made with debootstrap, only /proc ever mounted in one,
# and never removed while anything is mounted in it.

# What is mounted at or under the given folder, one a line.
mounts_under() {
  local dir
  dir=$(realpath -m "$1")
  findmnt -rn -o TARGET | awk -v d="$dir" '$0 == d || index($0, d "/") == 1'
}

# Removes a root, and refuses to while anything is mounted in it.
remove_root() {
  local root=$1 mounted
  [ -e "$root" ] || return 0
  mounted=$(mounts_under "$root")
  if [ -n "$mounted" ]; then
    printf 'not removing %s: still mounted in it:\n%s\n' "$root" "$mounted" >&2
    return 1
  fi
  rm -rf --one-file-system "$root"
}

# Makes a minimal root of the given Debian release from the archive this
# machine's apt uses.
make_minbase_root() {
  local root=$1 suite=$2 uri
  uri=$(debian_archive_uri)
  remove_root "$root"
  debootstrap --variant=minbase "$suite" "$root" "$uri" >&2
  # debootstrap unmounts what it mounted; a root that still has a mount is not used.
  [ -z "$(mounts_under "$root")" ] || { echo "debootstrap left mounts in $root" >&2; return 1; }
}

# A pristine minimal root of the release, made once and kept as
# PREFIX-minbase-KEY; prints its folder. Copy it before changing anything in it.
cached_minbase_root() { # cached_minbase_root PREFIX SUITE
  local root
  root=$1-minbase-$(printf '%s\n' "$2" minbase | sha256sum | cut -c1-12)
  if [ ! -f "$root.complete" ]; then
    mkdir -p "$(dirname "$root")"
    make_minbase_root "$root" "$2"
    touch "$root.complete"
  fi
  echo "$root"
}

# A copy of a pristine root for a check to change, in which a package set up
# starts no service.
scratch_root() { # scratch_root PRISTINE ROOT
  cp -a "$1" "$2"
  printf '#!/bin/sh\nexit 101\n' >"$2/usr/sbin/policy-rc.d"
  chmod +x "$2/usr/sbin/policy-rc.d"
}

# Removes a check's root once nothing runs or is mounted in it any more.
discard_root() { # discard_root ROOT
  end_processes_in_root "$1"
  [ -z "$(mounts_under "$1/proc")" ] || umount "$1/proc"
  remove_root "$1"
}

# Ends whatever still runs inside the root (its processes see it as their /).
end_processes_in_root() {
  local root pid signal found
  root=$(realpath "$1")
  for signal in TERM KILL; do
    found=
    for pid in /proc/[0-9]*; do
      if [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ]; then
        kill "-$signal" "${pid#/proc/}" 2>/dev/null && found=1
      fi
    done
    [ -n "$found" ] || return 0
    sleep 1
  done
}

# Runs a command inside the root with only /proc mounted, and unmounts it
# after, whatever the command's end and whatever it left running.
in_root() {
  local root=$1 rc=0
  shift
  mount -t proc proc "$root/proc"
  chroot "$root" "$@" || rc=$?
  end_processes_in_root "$root"
  umount "$root/proc"
  return "$rc"
}

# Installs Debian packages inside the root with its own apt, its indexes
# read anew first.
install_in_root() {
  apt_update_in_root "$1"
  apt_install_in_root "$@"
}

# Reads the root's package indexes anew: apt_update_in_root ROOT.
apt_update_in_root() { in_root "$1" env DEBIAN_FRONTEND=noninteractive apt-get -q update >&2; }

# Installs with the indexes the root's apt has. A root that an interrupted
# install leaves behind is never used, so dpkg need not wait for each file to
# reach the disk.
apt_install_in_root() { # apt_install_in_root ROOT PACKAGE...
  local root=$1
  shift
  in_root "$root" env DEBIAN_FRONTEND=noninteractive \
    apt-get -q -o DPkg::Options::=--force-unsafe-io install -y --no-install-recommends "$@" >&2
}

# The archive's .debs that a check's roots of one release download, kept in
# a folder outside them (DEBS) for the next root of that release: put into
# the root's apt cache before it installs (apt takes a file there named for
# the package's version when its size is the index's; the folder only ever
# gets whole files that apt downloaded and verified), and afterwards the
# folder holds what the root's cache then holds, less what the archive no
# longer has.
debs_into_root() { # debs_into_root DEBS ROOT
  mkdir -p "$1"
  find "$1" -maxdepth 1 -name '*.deb' -exec cp -p -t "$2/var/cache/apt/archives" {} + 2>/dev/null || true
}
debs_out_of_root() { # debs_out_of_root DEBS ROOT
  local debs=$1 archives=$2/var/cache/apt/archives deb name
  in_root "$2" apt-get -q autoclean >/dev/null
  for deb in "$archives"/*.deb; do
    name=${deb##*/}
    [ ! -e "$debs/$name" ] || continue
    # Whole or not at all, for a check of the release starting meanwhile.
    cp -p "$deb" "$debs/.$name.$$" && mv "$debs/.$name.$$" "$debs/$name"
  done
  for deb in "$debs"/*.deb; do
    [ -e "$archives/${deb##*/}" ] || rm -f "$deb"
  done
}

# Rewrites every absolute symbolic link in the root as a relative one that
# stays inside it, so that the root serves as a compiler's sysroot: an
# absolute link (the dynamic loader's, libm.so's) would reach the host's files.
relative_links() {
  local root link target
  root=$(realpath "$1")
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    # Lexical (-s): the path is read inside the root, never through the host's links.
    ln -sfn "$(realpath -m -s --relative-to="$(dirname "$link")" "$root$target")" "$link"
  done < <(find "$root" -xdev -type l -lname '/*' -print0)
}
