#!/usr/bin/env bash
# Runs a Windows program under Wine (Debian's wine64), in the Wine prefix
# named by WINEPREFIX, which it makes on first use:
#
#   WINEPREFIX=DIR tests/desktop/lib/wine.sh [--captured] PROGRAM.exe [ARGUMENT...]
#   WINEPREFIX=DIR tests/desktop/lib/wine.sh --prepare    (only makes the prefix)
#   WINEPREFIX=DIR tests/desktop/lib/wine.sh --probe ARGUMENT...
#                  (--captured with the win32 preset's win32_probe.exe,
#                   named by KRONTHAL_WIN32_PROBE)
#
# With --captured, a program that soon ends is run to its end and its output
# handed on after: its standard output ends its lines as Unix does, not with
# the carriage return before each line feed that Windows writes; the Qt
# settings it is given (QT_QPA_PLATFORM and the like), which Wine keeps from
# Windows programs, reach it; and a start that Wine fails before the program
# wrote a word is tried once more. The win32 preset runs every cross-built
# test so (CMake's cross-compiling emulator), for ctest and GoogleTest's test
# discovery read their output; the checks from outside run so the second
# starts and probes whose status they judge. A new prefix has no Arial: it
# gets Liberation Sans, Arial's metric twin, under that name, so that text is
# laid out as on a Windows desktop; and it says it is Windows 10. The program's exit status is the script's.
set -euo pipefail

captured=
if [ "${1:-}" = --probe ]; then
  shift
  set -- --captured "${KRONTHAL_WIN32_PROBE:?names win32_probe.exe}" "$@"
fi
if [ "${1:-}" = --captured ]; then
  captured=1
  shift
fi
if [ $# -eq 0 ] || [ -z "${WINEPREFIX:-}" ]; then
  echo "usage: WINEPREFIX=DIR $0 [--captured] PROGRAM.exe [ARGUMENT...]" >&2
  exit 2
fi
wine=${KRONTHAL_WINE:-/usr/lib/wine/wine64}
if [ ! -x "$wine" ]; then
  echo "$0: $wine is not there (bash tools/install-deps.sh installs wine64)" >&2
  exit 127
fi
export WINEPREFIX WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here needs them, and Wine would offer to fetch them.
# Nor Linux menu entries for the Start-menu entries an installer makes
# (winemenubuilder): they would land in the real home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

# Tests start in parallel: one makes the prefix, the others wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/.kronthal-ready" ]; then
    DISPLAY='' "$wine" wineboot --init >/dev/null 2>&1
    DISPLAY='' "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
      /d 'Liberation Sans' /f >/dev/null 2>&1
    # A new prefix says it is Windows 7, which the installer refuses; the
    # program is made for Windows 10 and later.
    DISPLAY='' "$wine" winecfg -v win10 >/dev/null 2>&1
    # Made without an X display, the prefix draws nowhere: with Wine's null
    # driver programs can still make their windows, unseen, where Wine would
    # refuse them for want of a display (the offscreen tests).
    if [ -z "${DISPLAY:-}" ]; then
      "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f \
        >/dev/null 2>&1
    fi
    "$(dirname "$wine")/wineserver" -w
    touch "$WINEPREFIX/.kronthal-ready"
  fi
) 9>"$WINEPREFIX.lock"

[ "$1" = --prepare ] && exit 0
if [ -n "$captured" ]; then
  # Wine hands on WINEQT_ variables under their own names, QT_ ones not.
  for name in $(compgen -e); do
    if [[ "$name" == QT_* ]]; then export "WINE$name=${!name}"; fi
  done
  # Tests start one after another for minutes: the Wine server stays up
  # between them rather than ending after each and racing the next start.
  "$(dirname "$wine")/wineserver" -p60 2>/dev/null || true # none if one already runs
  # A start that ends in failure before the program wrote a word is Wine's,
  # not the test's (seen once in some thousand starts): it is tried again.
  out=$(mktemp) err=$(mktemp)
  trap 'rm -f "$out" "$err"' EXIT
  for attempt in 1 2; do
    status=0
    "$wine" "$@" >"$out" 2>"$err" || status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" -eq 2 ]; then
      break
    fi
    echo "wine.sh: $1 ended with status $status before it wrote a word; started again" >&2
  done
  sed 's/\r$//' "$out"
  cat "$err" >&2
  exit "$status"
fi
exec "$wine" "$@"
