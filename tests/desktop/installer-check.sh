#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own made for this
# run, as an administrator would deploy it in a classroom: silently (/S).
#
#   tests/desktop/installer-check.sh INSTALLER.exe PROGRAM.exe
#
# Checked: the program (PROGRAM.exe, as built), the licence, the licence notices and the uninstaller in Program Files, the
# Start-menu entries for every user under the program's name, the entry in
# "Apps and features" with a silent uninstall; after the silent uninstall no
# file or folder of the prefix differs from before the installation, and the
# entry is gone. Exit status: 0 all hold, 1 a check failed, 2 a wrong call, 77 without Wine.
set -euo pipefail

if [ $# -ne 2 ] || [ ! -f "$1" ] || [ ! -f "$2" ]; then
  echo "usage: $0 INSTALLER.exe PROGRAM.exe" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
installer=$(realpath "$1")
program=$(realpath "$2")
wineserver=/usr/lib/wine/wineserver
if [ ! -x /usr/lib/wine/wine64 ]; then
  echo "skip: wine64 is not installed (bash tools/install-deps.sh)"
  exit 77
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/installer-check.XXXXXX")
export WINEPREFIX=$workdir/prefix
# No window is shown: no display is needed.
unset DISPLAY WAYLAND_DISPLAY
wm=Wine
program_pid=
failures=0
# shellcheck source=tests/desktop/processes.sh
source "$here/processes.sh"
# shellcheck source=tests/desktop/check-steps.sh
source "$here/check-steps.sh"
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

wine() { "$here/wine.sh" "$@"; }
# Every file under the prefix's drive C with its size and time, and every
# folder by its name. The uninstaller runs from a copy of itself in the
# user's Temp folder, which it marks to go at the next start of Windows, as
# NSIS does: there the empty folder of that copy may stay until then.
files() {
  (cd "$WINEPREFIX/drive_c" &&
    find . \( -type f -printf 'file %p %s %T@\n' \) -o \
      \( -type d -not -path './users/*/Temp/*' -printf 'folder %p\n' \) | sort)
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kronthal'
registered() { wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1; }

wine --prepare
"$wineserver" -w
files >"$workdir/before"

folder="$WINEPREFIX/drive_c/Program Files/Кронталь"
menu_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Кронталь.lnk"
status=0
wine "$installer" /S || status=$?
"$wineserver" -w
check "the installer ends with status 0" [ "$status" -eq 0 ]
for file in kronthal.exe LICENSE.txt uninstall.exe; do
  check "Program Files\\Кронталь\\$file installed" [ -f "$folder/$file" ]
done
check "the installed program is the one built" cmp -s "$folder/kronthal.exe" "$program"
check "Start-menu entry \"Кронталь\" for every user" [ -f "$menu_entry" ]
# The licence notices: their folder is made from the list that the
# notices_are_shipped test checks.
for file in README.txt source.txt kronthal-gpl-3.0.txt; do
  check "Program Files\\Кронталь\\notices\\$file installed" [ -f "$folder/notices/$file" ]
done
check "Start-menu entry for the notices" [ -f "${menu_entry%.lnk} — лицензии и исходный код.lnk" ]
check "listed in \"Apps and features\"" registered
check "with a silent uninstall" \
  bash -c "'$here/wine.sh' reg query '$uninstall_key' /v QuietUninstallString /reg:64 | grep -q '/S'"

status=0
wine "C:\\Program Files\\Кронталь\\uninstall.exe" /S || status=$?
# The uninstaller runs from a copy of itself, which ends after this one.
"$wineserver" -w
check "the uninstaller ends with status 0" [ "$status" -eq 0 ]
check "no longer listed in \"Apps and features\"" bash -c "! '$here/wine.sh' reg query '$uninstall_key' /reg:64 >/dev/null 2>&1"
"$wineserver" -w
files >"$workdir/after"
check "no file left behind or changed" diff "$workdir/before" "$workdir/after"

finish "of the installer" "the installer installs and uninstalls silently"
