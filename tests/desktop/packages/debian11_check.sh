#!/usr/bin/env bash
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
# mounted or runs in it (tests/desktop/lib/package_root.sh).
#
#   tests/desktop/packages/debian11_check.sh PACKAGE.deb
#
# Needs root (debootstrap, chroot, mount); exit status 77 without it.
# KRONTHAL_CACHE_DIR: where the pristine root and the downloaded .debs are
# kept (/var/cache/kronthal).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=packaging/linux/debian-root.sh
source "$here/../../../packaging/linux/debian-root.sh"
# shellcheck source=tests/desktop/lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=tests/desktop/lib/package_root.sh
source "$here/../lib/package_root.sh"

[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
package=$(realpath "$1")
[ -f "$package" ] || { echo "FAIL: no package $1: build it first (cmake --build --preset linux-static --target package)"; exit 1; }
package_root_needs_root

package_root debian11 bullseye "Debian 11"
cp "$package" "$root/tmp/"

say '==' "the package and the desktop tools installed by apt"
apt_update_in_root "$root"
package_root_install "/tmp/$(basename "$package")" "${package_root_desktop_tools[@]}" python3-pyatspi
package_root_no_qt

checks=(
  "${package_root_window_and_orca_checks[0]}"
  "/opt/checks/tests/desktop/lib/run_with_display.sh /usr/bin/python3 /opt/checks/tests/desktop/linux/atspi_check.py /usr/bin/kronthal"
  "${package_root_window_and_orca_checks[@]:1}"
)
for row in display_sharing_the_bus after_50ms while_held killed_mid_start; do
  checks+=("/opt/checks/tests/desktop/lib/run_with_display.sh bash /opt/checks/tests/desktop/linux/session_starts_check.sh $row /usr/bin/kronthal")
done
package_root_run_checks "${checks[@]}"

finish "failed in the Debian 11 root" "the package installs and runs on Debian 11 with no Qt, and Orca 3.38 speaks it"
