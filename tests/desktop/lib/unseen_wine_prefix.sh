# Sourced by the checks that install into a Wine prefix of their own made for
# the run (installer_check.sh, msi_check.sh): the program runs unseen, on
# Wine's null driver (see wine.sh), so no display is needed. Sets `workdir`
# (named after the sourcing check), WINEPREFIX inside it, `wineserver`, and
# `wine` for lib/wine.sh, and `check_notices`; the prefix, the work folder
# and a program still running (`program_pid`) go at the end.
# shellcheck shell=bash
lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wineserver=/usr/lib/wine/wineserver
workdir=$(mktemp -d "${TMPDIR:-/tmp}/$(basename "$0" .sh).XXXXXX")
export WINEPREFIX=$workdir/prefix
unset DISPLAY WAYLAND_DISPLAY
wm=Wine
# shellcheck source=tests/desktop/lib/processes.sh
source "$lib/processes.sh"
# shellcheck source=tests/desktop/lib/check_steps.sh
source "$lib/check_steps.sh"
cleanup() {
  stop "$program_pid"
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT
wine() { "$lib/wine.sh" "$@"; }

# Each licence notice of the build (the list packaging/notices/notices.cmake makes),
# installed as the build has it into the program folder's notices folder.
check_notices() { # check_notices FOLDER NOTICE...
  local folder=$1 notice name
  shift
  for notice in "$@"; do
    name=$(basename "$notice")
    check "Program Files\\Кронталь\\notices\\$name installed as the build has it" \
      cmp -s "$folder/notices/$name" "$notice"
  done
}

# Whether the Start-menu entry LNK opens FILE as Windows opens a page: the
# entry names FILE, read as Windows follows it (lib/shortcut_target.py), and
# FILE, opened as Windows opens what an entry names, reaches the default
# browser. That is Wine's winebrowser, which the prefix ties to .html as a
# Windows with a browser has it, told to hand the page to a stand-in that
# writes down what it was given. Wine 8 cannot follow the entry itself: its
# shell takes the ANSI names of the entry's items, and in the C locale the
# folder "Кронталь" is "????????" there.
opens_in_browser() { # opens_in_browser LNK FILE
  local opened=$workdir/opened-page browser=$workdir/browser target expected page
  target=$(python3 "$lib/shortcut_target.py" "$1") || return 1
  expected="C:\\$(realpath --relative-to="$WINEPREFIX/drive_c" "$2" | tr / '\\')"
  if [ "$target" != "$expected" ]; then
    echo "the entry opens $target, not $expected"
    return 1
  fi
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >"%s.part" && mv "%s.part" "%s"\n' \
    "$opened" "$opened" "$opened" >"$browser"
  chmod +x "$browser"
  wine reg add 'HKCR\.html' /ve /t REG_SZ /d htmlfile /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$browser" /f >/dev/null 2>&1
  rm -f "$opened"
  wine start /unix "$2" >/dev/null 2>&1 || return 1
  patience=30 eventually [ -s "$opened" ] || return 1
  page=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(sys.argv[1].removeprefix("file://")))' \
    "$(cat "$opened")")
  [ "$(realpath "$page")" = "$(realpath "$2")" ]
}
