#!/usr/bin/env bash
# The Windows program file as Windows and its Explorer see it, read with
# MinGW-w64's binutils: a 64-bit program for the graphical subsystem that
# loads only DLLs every Windows has (Qt, the C++ runtime and the thread
# library are inside), with its icon, its manifest and version information in
# Russian.
#
#   tests/desktop/win32/program_file_check.sh PROGRAM.exe
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 PROGRAM.exe" >&2
  exit 2
fi
program=$1
objdump=x86_64-w64-mingw32-objdump
windres=x86_64-w64-mingw32-windres
here=$(cd "$(dirname "$0")" && pwd)
wm=kronthal.exe
# shellcheck source=tests/desktop/lib/check_steps.sh
source "$here/../lib/check_steps.sh"

headers=$("$objdump" -p "$program")
resources=$("$windres" -i "$program" -O rc 2>/dev/null || true)
check "a program for 64-bit Windows" grep -q 'file format pei-x86-64' <<<"$headers"
check "for the graphical subsystem, without a console" grep -q '^Subsystem.*(Windows GUI)' <<<"$headers"
# What Windows 10 and 11 bring themselves: the Win32 API and its runtime
# (Direct3D 12 too, which Qt Gui 6.8's rendering interface imports).
foreign=$(sed -n 's/^\tDLL Name: //p' <<<"$headers" | grep -viE \
  '^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|imm32|winmm|ws2_32|uxtheme|dwmapi|version|netapi32|userenv|shlwapi|setupapi|wtsapi32|authz|mpr|d3d9|d3d11|d3d12|dxgi|dwrite|d2d1|msvcrt|api-ms-win-[a-z0-9-]*|winspool\.drv|comctl32|rpcrt4|bcrypt|crypt32|secur32|iphlpapi|dnsapi|shcore|cfgmgr32|ntdll)\.dll$' || true)
check "no DLL beside the system's${foreign:+ (loads: ${foreign//$'\n'/ })}" [ -z "$foreign" ]
check "an icon" grep -q RT_GROUP_ICON <<<"$resources"
check "a manifest" grep -qE '^1 24 ' <<<"$resources"
# "Кронталь", and Russian (0x419) in UTF-16 as the language of the texts.
check "its name in Russian in the version information" grep -qF \
  'L"\x041a\x0440\x043e\x043d\x0442\x0430\x043b\x044c"' <<<"$resources"
check "Russian as the language of its texts" grep -q 'VALUE "Translation", 0x419' <<<"$resources"
finish "of the program file" "the program file is whole"
