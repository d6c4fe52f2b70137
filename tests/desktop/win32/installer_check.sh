#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own made for this
# run, as an administrator would deploy it in a classroom: silently (/S).
#
#   KRONTHAL_WIN32_PROBE=win32_probe.exe KRONTHAL_TEACHER_GUIDE=teacher-guide.html \
#     tests/desktop/win32/installer_check.sh INSTALLER.exe PROGRAM.exe [NOTICE...]
#
# Checked: on Windows 7 the installer refuses with status 3 and installs
# nothing; on Windows 10 it puts the program (PROGRAM.exe, as built), the
# licence, the teacher's guide (KRONTHAL_TEACHER_GUIDE, as built), each licence notice of
# the build (NOTICE..., the list packaging/notices/notices.cmake makes) as it is, and the
# uninstaller in Program Files, the Start-menu entries for every user under the program's
# name (the guide's opening the guide in the browser), the entry in "Apps and features" with its
# size and a silent uninstall; with the quiz open, an upgrade and the
# registered silent uninstall end with status 2 and change nothing; with it
# closed, an upgrade succeeds, and the registered silent uninstall returns
# only when the program, its entry and its shortcut are gone; after Windows'
# next start no file or folder of the prefix differs from before the
# installation. Exit status: 0 all hold, 1 a check failed, 2 a wrong call, 77 without Wine.
set -euo pipefail

if [ $# -lt 2 ] || [ ! -f "$1" ] || [ ! -f "$2" ] || [ ! -f "${KRONTHAL_WIN32_PROBE:-}" ] ||
  [ ! -f "${KRONTHAL_TEACHER_GUIDE:-}" ]; then
  echo "usage: $0 INSTALLER.exe PROGRAM.exe [NOTICE...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
installer=$(realpath "$1")
program=$(realpath "$2")
notices=("${@:3}")
if [ ! -x /usr/lib/wine/wine64 ]; then
  echo "skip: wine64 is not installed (bash tools/install-deps.sh)"
  exit 77
fi

# shellcheck source=tests/desktop/lib/unseen_wine_prefix.sh
source "$here/../lib/unseen_wine_prefix.sh"
# shellcheck source=tests/desktop/lib/window_titles.sh
source "$here/../lib/window_titles.sh"

# Every file under the prefix's drive C with its size and time, and every
# folder by its name; the Temp folder, where an uninstaller started without
# _?= runs from a copy of itself, left out.
files() {
  (cd "$WINEPREFIX/drive_c" &&
    find . -path './users/*/Temp' -prune -o \( -type f -printf 'file %p %s %T@\n' \) -o \
      \( -type d -printf 'folder %p\n' \) | sort)
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kronthal'
registered() { wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1; }
registered_value() { wine reg query "$uninstall_key" /v "$1" /reg:64 2>/dev/null | grep -q "$2"; }
windows_version() { wine winecfg -v "$1" && "$wineserver" -w; }
# Runs the installer silently; its status goes to $status.
install() {
  status=0
  wine "$installer" /S || status=$?
}
# The silent uninstall registered in "Apps and features", run as a
# deployment tool runs it; its status goes to $status.
uninstall() {
  status=0
  wine --probe uninstall Kronthal || status=$?
}

wine --prepare
"$wineserver" -w
files >"$workdir/before"
folder="$WINEPREFIX/drive_c/Program Files/Кронталь"
menu_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Кронталь.lnk"

windows_version win7
install
check "on Windows 7 the installer refuses with status 3 (its status: $status)" [ "$status" -eq 3 ]
check "and installs nothing" bash -c "! [ -e '$folder' ] && ! '$here/../lib/wine.sh' reg query '$uninstall_key' /reg:64 >/dev/null 2>&1"
windows_version win10

install
check "the installer ends with status 0 (its status: $status)" [ "$status" -eq 0 ]
for file in kronthal.exe LICENSE.txt teacher-guide.html uninstall.exe; do
  check "Program Files\\Кронталь\\$file installed" [ -f "$folder/$file" ]
done
check "the installed program is the one built" cmp -s "$folder/kronthal.exe" "$program"
check "Start-menu entry \"Кронталь\" for every user" [ -f "$menu_entry" ]
# The licence notices: their folder is made from the list that the
# notices_are_shipped test checks.
check_notices "$folder" "${notices[@]}"
check "Start-menu entry for the notices" [ -f "${menu_entry%.lnk} — лицензии и исходный код.lnk" ]
guide_entry="${menu_entry%.lnk} — руководство учителя.lnk"
check "the teacher's guide installed is the one built" cmp -s "$folder/teacher-guide.html" "$KRONTHAL_TEACHER_GUIDE"
check "Start-menu entry \"Кронталь — руководство учителя\" for every user" [ -f "$guide_entry" ]
check "which opens the teacher's guide in the browser" opens_in_browser "$guide_entry" "$folder/teacher-guide.html"
check "listed in \"Apps and features\"" registered
check "with its size" registered_value EstimatedSize REG_DWORD
check "with a silent uninstall that is waited for" registered_value QuietUninstallString '/S _?='

# The quiz open, as a pupil left it: an upgrade and an uninstall change nothing.
wine "C:\\Program Files\\Кронталь\\kronthal.exe" >"$workdir/program.log" 2>&1 &
program_pid=$!
patience=120 eventually wine --probe frame "$MAIN_TITLE" >/dev/null ||
  { fail "the installed program did not open its main window"; finish "of the installer" ""; }
files >"$workdir/installed"
install
check "with the quiz open an upgrade ends with status 2 (its status: $status)" [ "$status" -eq 2 ]
uninstall
check "with the quiz open the uninstall ends with status 2 (its status: $status)" [ "$status" -eq 2 ]
check "and both change nothing" diff "$workdir/installed" <(files)
check "the program still listed" registered
# Ended as Windows ends a program at log-off; the wrapper shell follows.
"$wineserver" -k
stop "$program_pid"
program_pid=

install
check "an upgrade with the quiz closed ends with status 0 (its status: $status)" [ "$status" -eq 0 ]
check "and installs the program built" cmp -s "$folder/kronthal.exe" "$program"

uninstall
check "the silent uninstall ends with status 0 (its status: $status)" [ "$status" -eq 0 ]
check "and has removed the program when it returns" [ ! -e "$folder/kronthal.exe" ]
check "and the Start-menu entry" [ ! -e "$menu_entry" ]
check "and the teacher's guide with its entry" bash -c "[ ! -e '$folder/teacher-guide.html' ] && [ ! -e '$guide_entry' ]"
check "and the entry in \"Apps and features\"" bash -c "! '$here/../lib/wine.sh' reg query '$uninstall_key' /reg:64 >/dev/null 2>&1"
# The uninstaller run in place leaves itself to Windows' next start.
wine wineboot --restart
"$wineserver" -w
check "after Windows' next start no file left behind or changed" diff "$workdir/before" <(files)

finish "of the installer" "the installer installs, upgrades and uninstalls silently, and refuses while the quiz is open"
