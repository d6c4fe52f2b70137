#!/usr/bin/env bash
# Runs a command as if in a desktop session of its own, on a machine with no
# screen: a private Xvfb display, a private D-Bus session bus, and on that bus
# the accessibility bus that screen readers and accessible programs meet on.
#
#   tests/desktop/lib/run_with_display.sh COMMAND [ARGUMENT...]
#
# The command's exit status is the script's. The display, the buses and the
# accessibility services end with it, whichever way it ends. The screen is
# 1280x1024 pixels, or XVFB_SCREEN_SIZE (WIDTHxHEIGHT) when that is set.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi
for tool in Xvfb dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is not installed (bash tools/install-deps.sh)" >&2
    exit 127
  fi
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/run-with-display.XXXXXX")
xvfb_pid=
session_pid=
watcher_pid=

# The session runs as a process group of its own, so that whatever it started
# (the buses, the accessibility services, the command's own children) ends
# with it.
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  if [ -n "$session_pid" ]; then
    kill -TERM -- "-$session_pid" 2>/dev/null || true
    wait "$session_pid" 2>/dev/null || true
    # The rest of the group gets two seconds to go before the display does.
    for _ in $(seq 1 40); do
      kill -0 -- "-$session_pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -KILL -- "-$session_pid" 2>/dev/null || true
  fi
  if [ -n "$watcher_pid" ]; then
    kill -KILL "$watcher_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT
# A signal ends the script through the EXIT trap, with the usual status.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb and the session end with this script even when the script is killed
# outright and the traps get no chance to run.
pdeathsig=()
if command -v setpriv >/dev/null && setpriv --help 2>&1 | grep -q -- --pdeathsig; then
  pdeathsig=(setpriv --pdeathsig KILL --)
fi

# shellcheck source=tests/desktop/lib/display.sh
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
if ! start_xvfb "${XVFB_SCREEN_SIZE:-1280x1024}" "$workdir/xvfb.log" "${pdeathsig[@]}"; then
  echo "$0: Xvfb did not start:" >&2
  cat "$workdir/xvfb.log" >&2
  exit 125
fi

# Nothing of the caller's own session may leak in.
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS DBUS_STARTER_ADDRESS \
  DBUS_STARTER_BUS_TYPE
export XDG_SESSION_TYPE=x11
# The accessibility bus keeps its socket here, named after the display: in the
# caller's own runtime folder it could clash with that of a real session.
mkdir -m 700 "$workdir/runtime"
export XDG_RUNTIME_DIR="$workdir/runtime"

# As a desktop session does at login, the accessibility bus is started before
# the command runs; programs that only join a bus already up (Qt's bridge is
# one) then find it. Without at-spi2-core the command runs all the same.
session_start='
  if command -v dbus-send >/dev/null; then
    dbus-send --session --print-reply --reply-timeout=10000 --dest=org.a11y.Bus \
      /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 || true
  fi
  exec "$@"
'
"${pdeathsig[@]}" setsid --wait dbus-run-session -- bash -c "$session_start" run-with-display "$@" <&0 &
session_pid=$!
if [ ${#pdeathsig[@]} -gt 0 ]; then
  # shellcheck disable=SC2016  # expanded by the watcher
  setpriv --pdeathsig TERM -- bash -c '
    trap "kill -KILL -- -$1; rm -rf -- \"$2\"; exit 0" TERM
    while sleep 1; do :; done' watcher "$session_pid" "$workdir" </dev/null >/dev/null 2>&1 &
  watcher_pid=$!
fi
status=0
wait "$session_pid" || status=$?
exit "$status"
