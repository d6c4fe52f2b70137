#!/usr/bin/env bash
# The signed RPM repository (packaging/linux/repositories.sh) as dnf and rpm see it:
#
#   tests/desktop/packages/rpm_repository_check.sh --signed|--unsigned REPOSITORY PACKAGE.rpm
#
# REPOSITORY: the build's own (its rpm folder), which must be signed or not as
# the build was configured, with a .sha256 that holds beside its package.
# Then repositories made by the build's script from PACKAGE with a
# throw-away key: `rpm -K` verifies the package with that key alone, and
# refuses a changed package or one whose key it was not given; Debian's dnf,
# with the repository's own entry (gpgcheck and repo_gpgcheck on; the key's
# place is the only line changed), installs the quiz from it into an empty
# root, and refuses a repository signed with a foreign key and a package
# changed in it. The system's libraries, which that root does not have, come
# from a stand-in package that provides what the quiz requires.
# Exit status: 0 all hold, 1 a check failed, 2 a wrong call, 77 without
# root (dnf's installs into a root of their own) or without dnf,
# createrepo_c, rpmbuild or gpg.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/lib/repository_checks.sh
source "$here/../lib/repository_checks.sh"
repository_check_arguments rpm "$@"
make_repositories=$here/../../../packaging/linux/repositories.sh
if [ "$(id -u)" -ne 0 ]; then
  echo "skip: dnf installs into a root of its own only as root"
  exit 77
fi
for tool in dnf createrepo_c rpmbuild rpmsign gpg gpgv; do
  if ! command -v "$tool" >/dev/null; then
    echo "skip: $tool is not installed (bash tools/install-deps.sh)"
    exit 77
  fi
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/rpm-repository-check.XXXXXX")
# shellcheck source=tests/desktop/lib/report.sh
source "$here/../lib/report.sh"
trap 'end_key_agents "$workdir/keys"; rm -rf "$workdir"' EXIT

signed_by() { # signed_by PACKAGE RPMDB: `rpm -K` finds its signature good with that database's keys
  local report
  report=$(rpm --dbpath "$2" -K "$1" 2>&1) && grep -q ': digests signatures OK$' <<<"$report"
}
carries_signature() { # without the key to check it with, `rpm -K` fails, and still names it
  local report
  report=$(rpm -Kv "$1" 2>&1 || true)
  grep -q 'Signature, key ID' <<<"$report"
}
carries_none() { ! carries_signature "$1"; }
checks_both() { grep -qx gpgcheck=1 "$1" && grep -qx repo_gpgcheck=1 "$1"; }

# --- The build's own repository, signed or not as configured.
entry=$built/kronthal.repo
check "a .sha256 that holds beside the build's package" hashes_hold "$built"
if [ "$build" = signed ]; then
  gpg --batch --dearmor <"$built/RPM-GPG-KEY-kronthal" >"$workdir/built-key.gpg"
  check "the build's repomd.xml is signed with its key" \
    verifies "$workdir/built-key.gpg" "$built/repodata/repomd.xml.asc" "$built/repodata/repomd.xml"
  check "so is its package" carries_signature "$built"/*.rpm
  check "its entry checks both" checks_both "$entry"
else
  check "the build's repository has no signature" test ! -e "$built/repodata/repomd.xml.asc"
  check "nor has its package" carries_none "$built"/*.rpm
  check "and its entry says it is unsigned" grep -q '^# .*UNSIGNED' "$entry"
fi

# --- Repositories signed with a throw-away key.
distributor=$(throwaway_key "$workdir/keys/distributor" "Кронталь test distributor")
foreign=$(throwaway_key "$workdir/keys/foreign" "Somebody else")
published=$workdir/published
repository() { # repository NAME KEY-NAME KEY
  bash "$make_repositories" --output "$workdir/$1" --url "file://$published" \
    --gnupg-home "$workdir/keys/$2" --key "$3" "$package" >/dev/null
}
repository good distributor "$distributor"
repository foreign foreign "$foreign"
cp -a "$workdir/good" "$workdir/changed"
changed_package=$(echo "$workdir"/changed/rpm/*.rpm)
# One byte of the compressed payload, well past the header.
printf x | dd of="$changed_package" bs=1 seek=$(($(stat -c %s "$changed_package") / 2)) conv=notrunc 2>/dev/null
good_package=$(echo "$workdir"/good/rpm/*.rpm)

# rpm with the distributor's key alone, then with the foreign key alone.
rpm --dbpath "$workdir/rpmdb-distributor" --import "$workdir/good/rpm/RPM-GPG-KEY-kronthal"
rpm --dbpath "$workdir/rpmdb-foreign" --import "$workdir/foreign/rpm/RPM-GPG-KEY-kronthal"
check "rpm -K verifies the signed package with the distributor's key" \
  signed_by "$good_package" "$workdir/rpmdb-distributor"
check "rpm -K refuses it with a foreign key" \
  bash -c "! rpm --dbpath '$workdir/rpmdb-foreign' -K '$good_package' >/dev/null 2>&1"
check "rpm -K refuses the changed package" \
  bash -c "! rpm --dbpath '$workdir/rpmdb-distributor' -K '$changed_package' >/dev/null 2>&1"

# The stand-in for the system's libraries, in an unsigned repository of its own.
{
  printf 'Name: system-libraries\nVersion: 1\nRelease: 1\nLicense: none\nBuildArch: noarch\n'
  printf 'Summary: what the quiz requires of the system\n'
  rpm -qp --requires "$package" | grep -v '^rpmlib(' | sed 's/^/Provides: /'
  printf '%%description\nA stand-in.\n%%files\n'
} >"$workdir/system-libraries.spec"
if ! rpmbuild --quiet -bb --define "_topdir $workdir/rpmbuild" --define "_rpmdir $workdir/system" \
  "$workdir/system-libraries.spec" >"$workdir/rpmbuild.log" 2>&1; then
  give_up "the stand-in package: $(cat "$workdir/rpmbuild.log")"
fi
createrepo_c --quiet "$workdir/system"

# dnf with the good repository's own entry, its key where the
# administrator put it, and the stand-in repository.
mkdir -p "$workdir/repos.d"
sed "s|^gpgkey=.*|gpgkey=file://$workdir/good/rpm/RPM-GPG-KEY-kronthal|" \
  "$workdir/good/rpm/kronthal.repo" >"$workdir/repos.d/kronthal.repo"
printf '[system]\nname=system\nbaseurl=file://%s/system\ngpgcheck=0\n' "$workdir" \
  >"$workdir/repos.d/system.repo"
printf '[main]\ninstall_weak_deps=False\n' >"$workdir/dnf.conf"

# Installs the quiz with dnf from the repository published, into a root of
# its own; its output in $workdir/NAME.log.
dnf_install() { # dnf_install NAME REPOSITORY
  rm -rf "$published"
  mkdir "$published"
  cp -a "$workdir/$2/rpm" "$published/rpm"
  dnf -y --noplugins --config "$workdir/dnf.conf" --setopt=reposdir="$workdir/repos.d" \
    --installroot "$workdir/root-$1" --releasever 1 install kronthal >"$workdir/$1.log" 2>&1
}
installed() { rpm --root "$workdir/root-$1" -q kronthal >/dev/null 2>&1; }
refused() { # refused NAME REPOSITORY WORDS: dnf fails, says why, and installs nothing
  if dnf_install "$1" "$2"; then
    fail "dnf installed from the $2 repository"
  elif installed "$1"; then
    fail "dnf failed, yet the quiz is installed from the $2 repository"
  elif ! grep -qiE "$3" "$workdir/$1.log"; then
    fail "dnf failed on the $2 repository, but not for its signature or checksum: $(tail -n 3 "$workdir/$1.log")"
  else
    return 0
  fi
  return 1
}

check "the entry has gpgcheck and repo_gpgcheck on" checks_both "$workdir/repos.d/kronthal.repo"
if dnf_install good good && installed good; then
  say ok "dnf installs $(rpm --root "$workdir/root-good" -q kronthal) from the signed repository"
  rpm2cpio "$package" | cpio -i --quiet --to-stdout ./usr/bin/kronthal >"$workdir/packaged-program"
  check "the installed program is the package's" \
    cmp -s "$workdir/root-good/usr/bin/kronthal" "$workdir/packaged-program"
else
  fail "dnf did not install from the signed repository: $(tail -n 5 "$workdir/good.log")"
fi
check "dnf refuses the repository signed with a foreign key" \
  refused foreign foreign 'gpg|signature'
check "dnf refuses the changed package" \
  refused changed changed 'checksum|does not match|digest|signature'

finish "of the RPM repository" "the RPM repository is signed, verified and refused when tampered with"
