#!/usr/bin/env bash
# shellcheck disable=SC2016  # dpkg-query's field names, not the shell's
# The signed APT repository (packaging/linux/repositories.sh) as a classroom
# computer's apt sees it:
#
#   tests/desktop/packages/apt_repository_check.sh --signed|--unsigned REPOSITORY PACKAGE.deb
#
# REPOSITORY: the build's own (its apt folder), which must be signed or not
# as the build was configured, with a .sha256 that holds beside its package.
# Then repositories made by the build's script with a throw-away key, from
# PACKAGE and from PACKAGE repacked with a higher version (the same program:
# only the package's version differs, which is all an upgrade goes by). In a
# fresh Debian 11 root, with only /proc mounted while apt runs, the key is
# put in its keyring file and the repository's own entry (signed-by) copied
# in, as an administrator does; apt installs the quiz, refuses the newer
# repository signed with a foreign key and a package changed in it, upgrades
# to the newer version with `apt-get upgrade` and removes it again.
#
# Needs root (debootstrap, chroot, mount); exit status 77 without it.
# KRONTHAL_CACHE_DIR: where the pristine root is kept (/var/cache/kronthal).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/lib/repository_checks.sh
source "$here/../lib/repository_checks.sh"
repository_check_arguments deb "$@"
source_dir=$(cd "$here/../../.." && pwd)
# shellcheck source=packaging/linux/debian-root.sh
source "$source_dir/packaging/linux/debian-root.sh"
if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null || ! command -v apt-ftparchive >/dev/null; then
  echo "skip: needs root, debootstrap and apt-ftparchive (bash tools/install-deps.sh)"
  exit 77
fi

workdir=$(mktemp -d /var/tmp/apt-repository-check.XXXXXX)
root=$workdir/root
# shellcheck source=tests/desktop/lib/report.sh
source "$here/../lib/report.sh"
trap 'end_key_agents "$workdir/keys"; discard_root "$root" && rm -rf "$workdir"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM


# --- The build's own repository, signed or not as configured.
suite=$built/dists/$(entry_field "$built/kronthal.sources" Suites)
pooled=$(find "$built/pool" -name '*.deb' -print -quit)
check "a .sha256 that holds beside the build's package" hashes_hold "$(dirname "$pooled")"
if [ "$build" = signed ]; then
  check "the build's InRelease is signed with its keyring" verifies "$built/kronthal.gpg" "$suite/InRelease"
  check "so is its Release" verifies "$built/kronthal.gpg" "$suite/Release.gpg" "$suite/Release"
  keyring=$(entry_field "$built/kronthal.sources" Signed-By)
  check "its entries name the keyring file" grep -q "signed-by=$keyring" "$built/kronthal.list"
else
  check "the build's repository has no signature" test ! -e "$suite/InRelease" -a ! -e "$suite/Release.gpg"
  for entry in kronthal.sources kronthal.list; do
    check "and its $entry says it is unsigned" grep -q '^# .*UNSIGNED' "$built/$entry"
  done
fi

# --- Repositories signed with a throw-away key, published where the entry
# says (file:///srv/kronthal) inside the root.
version=$(dpkg-deb -f "$package" Version)
newer=$version+1
mkdir "$workdir/repack"
dpkg-deb -R "$package" "$workdir/repack/tree"
sed -i "s/^Version: .*/Version: $newer/" "$workdir/repack/tree/DEBIAN/control"
# Quickly compressed: only the version is new.
dpkg-deb -Zgzip -z1 -b "$workdir/repack/tree" "$workdir/repack/kronthal_${newer}_amd64.deb" >/dev/null
distributor=$(throwaway_key "$workdir/keys/distributor" "Кронталь test distributor")
foreign=$(throwaway_key "$workdir/keys/foreign" "Somebody else")
repository() { # repository NAME KEY-NAME KEY PACKAGE
  bash "$source_dir/packaging/linux/repositories.sh" --output "$workdir/$1" --url file:///srv/kronthal \
    --gnupg-home "$workdir/keys/$2" --key "$3" "$4" >/dev/null
}
repository first distributor "$distributor" "$package"
repository newer distributor "$distributor" "$workdir/repack/kronthal_${newer}_amd64.deb"
repository foreign foreign "$foreign" "$workdir/repack/kronthal_${newer}_amd64.deb"
cp -a "$workdir/newer" "$workdir/changed"
changed=$(find "$workdir/changed/apt/pool" -name '*.deb' -print -quit)
printf x | dd of="$changed" bs=1 seek=$(($(stat -c %s "$changed") / 2)) conv=notrunc 2>/dev/null

say '==' "a fresh copy of the pristine Debian 11 root"
pristine=$(cached_minbase_root "${KRONTHAL_CACHE_DIR:-/var/cache/kronthal}/debian11" bullseye)
scratch_root "$pristine" "$root"
add_apt_repository "$root" "$workdir/first/apt"

publish() { publish_apt_repository "$root" "$workdir/$1/apt"; } # publish NAME
# apt-get in the root, its output in $workdir/LOG.log.
apt_get() { # apt_get LOG ARGUMENT...
  local log=$workdir/$1.log
  shift
  in_root "$root" env DEBIAN_FRONTEND=noninteractive apt-get -q -y "$@" >"$log" 2>&1
}
# Only the quiz's entry is read again after the first update.
apt_update_quiz() { # apt_update_quiz LOG
  apt_get "$1" -o Dir::Etc::sourcelist=sources.list.d/kronthal.sources \
    -o Dir::Etc::sourceparts=- -o APT::Get::List-Cleanup=0 update
}
installed_version() {
  chroot "$root" dpkg-query -W -f '${db:Status-Abbrev}${Version}' kronthal 2>/dev/null | sed -n 's/^ii *//p'
}
candidate() { chroot "$root" apt-cache policy kronthal | awk '$1 == "Candidate:" { print $2 }'; }
log_tail() { tail -n 4 "$workdir/$1.log" | tr '\n' ' '; }

publish first
if apt_get update update && ! grep -E '^(W|E): ' "$workdir/update.log" >"$workdir/warnings"; then
  say ok "apt-get update reads the signed repository without a warning"
else
  fail "apt-get update with the signed repository: $(cat "$workdir/warnings") $(log_tail update)"
fi
if apt_get install --no-install-recommends install kronthal && [ "$(installed_version)" = "$version" ]; then
  say ok "apt-get install kronthal installs $version from the repository"
else
  fail "apt-get install kronthal: $(log_tail install)"
fi

# apt keeps the index it had and warns, or fails where it had none.
publish foreign
apt_update_quiz foreign || true
refusal=$(grep -m1 -oE 'NO_PUBKEY.*|is not signed' "$workdir/foreign.log" || true)
check "apt-get update refuses the repository signed with a foreign key: $refusal" \
  grep -qE 'NO_PUBKEY|is not signed' "$workdir/foreign.log"
check "and offers nothing newer than $version" [ "$(candidate)" = "$version" ]

publish changed
apt_update_quiz changed-update || fail "apt-get update with the changed package: $(log_tail changed-update)"
if apt_get changed upgrade; then
  fail "apt-get upgrade installed a changed package"
else
  check "apt-get upgrade refuses the changed package" \
    grep -qiE 'hash sum mismatch|unexpected size' "$workdir/changed.log"
fi
check "and $version stays installed" [ "$(installed_version)" = "$version" ]

publish newer
if apt_update_quiz newer-update && apt_get upgrade upgrade && [ "$(installed_version)" = "$newer" ]; then
  say ok "apt-get upgrade brings $newer from the repository"
else
  fail "apt-get upgrade to $newer: $(log_tail newer-update) $(log_tail upgrade)"
fi
if apt_get purge purge kronthal && [ -z "$(installed_version)" ] && [ ! -e "$root/usr/bin/kronthal" ]; then
  say ok "apt-get purge kronthal removes it"
else
  fail "apt-get purge kronthal: $(log_tail purge)"
fi

finish "of the APT repository" \
  "the APT repository installs and upgrades the quiz, and is refused when tampered with"
