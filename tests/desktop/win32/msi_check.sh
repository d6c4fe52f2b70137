#!/usr/bin/env bash
# The Windows Installer package under Wine, in a Wine prefix of its own made
# for this run, as an administrator deploys it: msiexec /i … /qn and /x … /qn.
#
#   KRONTHAL_TEACHER_GUIDE=teacher-guide.html tests/desktop/win32/msi_check.sh PACKAGE.msi PROGRAM.exe [NOTICE...]
#
# Checked: the package's Russian names read back as they are whatever the
# reader's codepage, and it installs per machine; on Windows 7 it refuses with
# status 1603 and installs nothing; on Windows 10 it installs the program
# (PROGRAM.exe, as built) and every file of its File table into Program
# Files\Кронталь, each licence notice of the build (NOTICE..., the list
# packaging/notices/notices.cmake makes) as it is into its notices folder, the teacher's
# guide (KRONTHAL_TEACHER_GUIDE) as built, the Start-menu entries "Кронталь", for the
# notices and "Кронталь — руководство учителя" (which opens the guide in the browser),
# and the "Apps and features" entry
# (name, publisher, folder, no change or repair); a newer package
# replaces it, leaving one entry; with the program running, the newer package
# does not report plain success over the old program, and the restart it asks
# for puts the new one in place; a silent removal with the program running
# leaves it running and removes its entries and every other file; then no
# file or folder of the prefix is changed. Exit status: 0 all hold, 1 a check
# failed, 2 a wrong call, 77 without Wine or msitools.
set -euo pipefail

if [ $# -lt 2 ] || [ ! -f "$1" ] || [ ! -f "$2" ] || [ ! -f "${KRONTHAL_TEACHER_GUIDE:-}" ]; then
  echo "usage: KRONTHAL_TEACHER_GUIDE=teacher-guide.html $0 PACKAGE.msi PROGRAM.exe [NOTICE...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
package=$(realpath "$1")
program=$(realpath "$2")
notices=("${@:3}")
for tool in /usr/lib/wine/wine64 msiinfo msibuild iconv; do
  if ! command -v "$tool" >/dev/null; then
    echo "skip: $tool is not installed (bash tools/install-deps.sh)"
    exit 77
  fi
done

# shellcheck source=tests/desktop/lib/unseen_wine_prefix.sh
source "$here/../lib/unseen_wine_prefix.sh"

# --- The package itself, read as a Linux tool in the C locale reads it.
table() { LC_ALL=C env -u WINDOWS_LANGUAGE msiinfo export "$package" "$1" | tr -d '\r\0'; }
# The value in COLUMN (counted from 1) of the row whose first column is KEY.
cell() { table "$1" | awk -F'\t' -v key="$2" -v column="$3" '$1 == key { print $column }'; }
property() { cell Property "$1" 2; }
same() { [ "$1" = "$2" ]; }
check "the product is named \"Кронталь\"" same "$(property ProductName)" "Кронталь"
check "made by \"Разработчики Кронтали\"" same "$(property Manufacturer)" "Разработчики Кронтали"
check "its folder is named \"Кронталь\"" same "$(cell Directory INSTALLDIR 3)" "Кронталь"
check "its Start-menu entry is named \"Кронталь\"" same "$(cell Shortcut StartMenuEntry 3)" "Кронталь"
holds() { grep -qF "$2" <<<"$(table "$1")"; } # holds TABLE TEXT
check "the refusal of old Windows is in Russian" holds LaunchCondition "Windows 10 версии 1809"
check "its strings are marked as codepage 1251" same "$(table _ForceCodepage | grep _ForceCodepage)" $'1251\t_ForceCodepage'
check "it installs for every user (ALLUSERS=1)" same "$(property ALLUSERS)" 1
product_code=$(property ProductCode)
version=$(property ProductVersion)

# --- Installation, removal and the prefix.
wine --prepare
# One Wine server for the whole run, which the running program shares.
"$wineserver" -p
# Wine hands a Windows program's exit status to Linux as its low byte only
# (1603 as 67): msiexec runs from a batch file that prints it whole.
printf '@msiexec %%*\r\n@echo msiexec status %%ERRORLEVEL%%\r\n' >"$WINEPREFIX/drive_c/msiexec-status.cmd"
cp "$package" "$WINEPREFIX/drive_c/kronthal.msi"
msiexec() { # msiexec ARGUMENT...: prints msiexec's status
  { wine cmd /c 'C:\msiexec-status.cmd' "$@" || true; } | tr -d '\r' | sed -n 's/^msiexec status //p'
}
# Every file under the prefix's drive C with its size and time, and every
# folder but Windows Installer's own, which Windows always has and Wine makes
# on the first msiexec.
files() {
  (cd "$WINEPREFIX/drive_c" &&
    find . \( -type f -printf 'file %p %s %T@\n' \) -o \
      \( -type d -not -path ./windows/Installer -printf 'folder %p\n' \) | sort)
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
registered() { wine reg query "$uninstall_key\\$1" /reg:64 >/dev/null 2>&1; }
unregistered() { ! registered "$1"; }
# The entry in "Apps and features" as Windows holds it: reg query prints
# Cyrillic as "?" in Wine's console codepage, reg export writes UTF-16.
entry() {
  wine reg export "$uninstall_key\\$1" 'C:\entry.reg' /reg:64 /y >/dev/null
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/entry.reg" | tr -d '\r'
  rm -f "$WINEPREFIX/drive_c/entry.reg"
}
# A copy of the package as its next version would be: VERSION, its own
# product code, and MajorUpgrade's rows (wixl's) for that version.
newer_package() { # newer_package FILE VERSION PRODUCT_CODE
  local upgrade_code
  upgrade_code=$(property UpgradeCode)
  cp "$package" "$1"
  msibuild "$1" \
    -q "UPDATE \`Property\` SET \`Value\` = '$2' WHERE \`Property\` = 'ProductVersion'" \
    -q "UPDATE \`Property\` SET \`Value\` = '$3' WHERE \`Property\` = 'ProductCode'" \
    -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'" \
    -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_DOWNGRADE_DETECTED'" \
    -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`) VALUES ('$upgrade_code', '$2', 1, 'WIX_UPGRADE_DETECTED')" \
    -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMin\`, \`Attributes\`, \`ActionProperty\`) VALUES ('$upgrade_code', '$2', 2, 'WIX_DOWNGRADE_DETECTED')"
}

folder="$WINEPREFIX/drive_c/Program Files/Кронталь"
installed="$folder/kronthal.exe"
# Wine 8's msi puts ProgramMenuFolder in the user's Start menu whatever
# ALLUSERS says (checked above); Windows puts it in ProgramData's.
menu_entry() { menu_entry_file "$1" >/dev/null; } # menu_entry NAME
menu_entry_file() { # menu_entry_file NAME: prints the entry's file
  local entry
  for entry in "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$1.lnk" \
    "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/"$1.lnk"; do
    [ -f "$entry" ] && printf '%s\n' "$entry" && return 0
  done
  return 1
}
guide_entry_opens_guide() {
  local entry
  entry=$(menu_entry_file "Кронталь — руководство учителя") && opens_in_browser "$entry" "$folder/teacher-guide.html"
}

wine winecfg -v win7
files >"$workdir/before"
check "refused on Windows 7 with status 1603" same "$(msiexec /i 'C:\kronthal.msi' /qn)" 1603
files >"$workdir/after"
check "nothing installed on Windows 7" diff "$workdir/before" "$workdir/after"
check "not listed in \"Apps and features\" on Windows 7" unregistered "$product_code"

wine winecfg -v win10
check "installed on Windows 10 with status 0" same "$(msiexec /i 'C:\kronthal.msi' /qn)" 0
check "the installed program is the one built" cmp -s "$installed" "$program"
# Each file's long name, after the short one where it has both.
for name in $(table File | awk -F'\t' 'NR > 3 { sub(/.*\|/, "", $3); print $3 }'); do
  check "$name installed in Program Files\\Кронталь" [ -n "$(find "$folder" -name "$name")" ]
done
check_notices "$folder" "${notices[@]}"
check "Start-menu entry \"Кронталь\"" menu_entry Кронталь
check "Start-menu entry for the notices" menu_entry "Кронталь — лицензии и исходный код"
check "the teacher's guide installed is the one built" cmp -s "$folder/teacher-guide.html" "$KRONTHAL_TEACHER_GUIDE"
check "Start-menu entry \"Кронталь — руководство учителя\", which opens it in the browser" guide_entry_opens_guide
entry "$product_code" >"$workdir/entry"
for value in '"DisplayName"="Кронталь"' '"Publisher"="Разработчики Кронтали"' \
  "\"DisplayVersion\"=\"$version\"" '"InstallLocation"="C:\\Program Files\\Кронталь\\"' \
  '"NoModify"=dword:00000001' '"NoRepair"=dword:00000001'; do
  check "listed in \"Apps and features\" with $value" grep -qxF "$value" "$workdir/entry"
done

newer_package "$WINEPREFIX/drive_c/newer.msi" 99.0.0 '{4B0C2C6E-6E33-4C55-9E57-7A6B1C0D0001}'
check "a newer package installs over it with status 0" same "$(msiexec /i 'C:\newer.msi' /qn)" 0
check "the older version is no longer listed" unregistered "$product_code"
check "the newer one is" registered '{4B0C2C6E-6E33-4C55-9E57-7A6B1C0D0001}'
check "the program is still there" cmp -s "$installed" "$program"

# An older program, which differs from the one built, running while the next
# version is installed: Windows Installer replaces a file in use at the next
# start of Windows and says so (3010), never plain success with the old file.
cat "$program" - <<<'an older version' >"$installed"
# wine.sh ends in Wine itself: its process is the program's.
"$here/../lib/wine.sh" 'C:\Program Files\Кронталь\kronthal.exe' >"$workdir/program.log" 2>&1 &
program_pid=$!
program_running() { ps -o args= -p "$program_pid" | grep -aqF 'Кронталь\kronthal.exe'; }
patience=30 eventually program_running || fail "the installed program did not start"
newer_package "$WINEPREFIX/drive_c/newest.msi" 99.0.1 '{4B0C2C6E-6E33-4C55-9E57-7A6B1C0D0002}'
status=$(msiexec /i 'C:\newest.msi' /qn)
check "with the program running, no plain success over the old program (status $status)" \
  bash -c "[ '$status' != 0 ] || cmp -s '$installed' '$program'"
check "a restart of Windows is asked for (3010)" same "$status" 3010
stop "$program_pid"
program_pid=
wine wineboot --restart
check "after the restart the new program is in place" cmp -s "$installed" "$program"

# Removed with the program running: Windows removes everything else at once
# and the program at the next start, ending with 3010; Wine 8 ends with 0 and
# never removes the program. What both do alike is checked.
"$here/../lib/wine.sh" 'C:\Program Files\Кронталь\kronthal.exe' >"$workdir/program.log" 2>&1 &
program_pid=$!
patience=30 eventually program_running || fail "the installed program did not start"
status=$(msiexec /x '{4B0C2C6E-6E33-4C55-9E57-7A6B1C0D0002}' /qn /norestart)
say info "removed with the program running: status $status (Windows gives 3010)"
check "removed with the program running, it runs on" program_running
check "no longer listed in \"Apps and features\"" unregistered '{4B0C2C6E-6E33-4C55-9E57-7A6B1C0D0002}'
no_menu_entries() {
  ! menu_entry Кронталь && ! menu_entry "Кронталь — лицензии и исходный код" &&
    ! menu_entry "Кронталь — руководство учителя"
}
check "its Start-menu entries gone" no_menu_entries
check "every file but the running program gone" [ "$(find "$folder" -type f)" = "$installed" ]
stop "$program_pid"
program_pid=
if [ "$status" = 3010 ]; then
  wine wineboot --restart
else
  rm -rf "$folder"
fi
rm -f "$WINEPREFIX/drive_c/newer.msi" "$WINEPREFIX/drive_c/newest.msi"
files >"$workdir/after"
check "no file left behind or changed" diff "$workdir/before" "$workdir/after"

finish "of the Windows Installer package" "the package installs, upgrades and uninstalls silently"
