#!/usr/bin/env bash
# shellcheck disable=SC2016  # dpkg-query's field names, not the shell's
# The self-contained program from its APT repository on the newest Debian a
# school runs: in a clean Debian 13 root (debootstrap's minbase, with no Qt
# in it) the build's repository is added as its administrator adds it (the
# keyring where the entry names it when the build signed it, then the entry)
# and published where the entry points; then
#  - apt-get update reads it without a warning, and `apt-get install
#    kronthal` installs the package's version from it, with every library
#    the program links found and no Qt;
#  - with Xvfb, openbox and Debian 13's Orca installed too, under openbox
#    the main window shows at its place with its title and the windows behave
#    (window_manager_check.sh);
#  - Debian 13's Orca (48) speaks the whole test, each announcement once
#    (orca_check.py): the program built on Qt 6.8 announces with Qt's
#    announcement event there, since Orca 48 listens for it.
# Only /proc is ever mounted in the root; it is removed once nothing is
# mounted or runs in it (tests/desktop/lib/package_root.sh).
#
#   tests/desktop/packages/debian13_check.sh --signed|--unsigned REPOSITORY PACKAGE.deb
#
# REPOSITORY: the build's APT repository (its apt folder), signed or not as
# the build was configured; PACKAGE: the .deb it was made from.
# Needs root (debootstrap, chroot, mount); exit status 77 without it.
# KRONTHAL_CACHE_DIR: where the pristine root and the downloaded .debs are
# kept (/var/cache/kronthal).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/lib/repository_checks.sh
source "$here/../lib/repository_checks.sh"
repository_check_arguments deb "$@"
# shellcheck source=packaging/linux/debian-root.sh
source "$here/../../../packaging/linux/debian-root.sh"
# shellcheck source=tests/desktop/lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=tests/desktop/lib/package_root.sh
source "$here/../lib/package_root.sh"
[ -f "$built/kronthal.sources" ] || { echo "FAIL: no APT repository in $built: make it first (cmake --build --preset linux-static-repositories)"; exit 1; }
package_root_needs_root

# The root's pristine base is the one tools/fresh-debian-run.sh keeps too.
package_root debian-trixie trixie "Debian 13"

say '==' "the $build repository added and published, and kronthal installed from it by apt"
add_apt_repository "$root" "$built"
publish_apt_repository "$root" "$built"
if apt_update_in_root "$root" 2>"$workdir/update.log" && ! grep -E '^(W|E): ' "$workdir/update.log" >"$workdir/warnings"; then
  say ok "apt-get update reads the $build repository without a warning"
else
  fail "apt-get update with the $build repository: $(cat "$workdir/warnings")$(tail -n 4 "$workdir/update.log" | tr '\n' ' ')"
fi
version=$(dpkg-deb -f "$package" Version)
package_root_install kronthal
installed=$(chroot "$root" dpkg-query -W -f '${db:Status-Abbrev}${Version}' kronthal 2>/dev/null | sed -n 's/^ii *//p')
check "apt-get install kronthal installs $version from the repository" [ "$installed" = "$version" ]
missing=$(chroot "$root" ldd /usr/bin/kronthal | awk '/not found/ { print $1 }')
check "with it, every library the program links is there${missing:+, but not $missing}" [ -z "$missing" ]
package_root_no_qt

say '==' "the desktop tools and Debian 13's Orca installed by apt"
package_root_install "${package_root_desktop_tools[@]}"
say info "$(chroot "$root" dpkg-query -W -f '${Package} ${Version}' orca)"

package_root_run_checks "${package_root_window_and_orca_checks[@]}"

finish "failed in the Debian 13 root" \
  "the repository's package installs and runs on Debian 13 with no Qt, and Orca 48 speaks it"
