# How the checks start an X display of their own: Xvfb, which picks a free
# display number itself and writes it to descriptor 3.
# shellcheck shell=bash

# Starts Xvfb in the background, the given command words before it (such as
# setpriv's), and waits until it serves: sets xvfb_pid and exports DISPLAY.
# Fails, with Xvfb's own words in its log, when Xvfb does not start.
start_xvfb() { # start_xvfb WIDTHxHEIGHT LOG [COMMAND WORD...]
  local size=$1 log=$2 number_file=$2.display number=
  shift 2
  "$@" Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
    3>"$number_file" >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 200); do
    if grep -q '^[0-9][0-9]*$' "$number_file" 2>/dev/null; then
      number=$(head -n 1 "$number_file")
      break
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$number" ] || return 1
  export DISPLAY=":$number"
}
