# Sourced by the checks of starts made while another start of the program
# runs or is starting in the same session (linux/session_starts_check.sh,
# win32/wine_session_starts_check.sh): starts by name, each telling its steps
# on standard output (KRONTHAL_CHECK_START_STEPS: "waiting" when another
# start holds the session's test, "held" once it holds it itself), a start
# held there, before its window, until the check lets it go on; and the rows
# both programs share. The sourcing check sets `workdir`, sources report.sh,
# processes.sh, x11_window_probes.sh and window_titles.sh, and defines
#
#   launch_program [NAME=VALUE...]   execs the program with those settings
#
# in the session under check (DISPLAY and the bus are the check's own).
# shellcheck shell=bash
# shellcheck disable=SC2154  # workdir and MAIN_TITLE: the sourcing check's

declare -A start_pids=() hold_fds=()
ended_status=

# Starts the program as NAME, in the background; "held" holds it before its
# window until `let_go NAME`, once it holds the session's test.
start_as() { # start_as NAME [held] [NAME=VALUE...]
  local name=$1 input=/dev/null fd
  shift
  if [ "${1:-}" = held ]; then
    shift
    mkfifo "$workdir/$name.hold"
    # Opened for reading and writing, so that neither end waits for the other.
    exec {fd}<>"$workdir/$name.hold"
    hold_fds[$name]=$fd
    input=$workdir/$name.hold
  fi
  (launch_program KRONTHAL_CHECK_START_STEPS=1 "$@") <"$input" >"$workdir/$name.steps" \
    2>"$workdir/$name.err" &
  start_pids[$name]=$!
}

let_go() { printf 'go\n' >&"${hold_fds[$1]}"; }

# The steps a start has told, on one line ("waiting held").
steps_of() { tr -d '\r' <"$workdir/$1.steps" | paste -sd ' ' -; }
has_told() { tr -d '\r' <"$workdir/$1.steps" | grep -qx "$2"; }

running_start() { kill -0 "${start_pids[$1]}" 2>/dev/null; }

told_or_ended() { has_told "$1" "$2" || ! running_start "$1"; }

# Waits up to the given seconds for a start to tell a step, while it runs.
tells() { # tells NAME STEP SECONDS
  patience=$3 eventually told_or_ended "$1" "$2"
  has_told "$1" "$2" && return 0
  if running_start "$1"; then
    fail "$1 did not tell \"$2\" within $3 s (it told: $(steps_of "$1"))"
  else
    fail "$1 ended without telling \"$2\" (it told: $(steps_of "$1"))"
  fi
  return 1
}

# Waits up to the given seconds for a start to end; its status is then in
# ended_status.
ends() { # ends NAME SECONDS
  patience=$2 eventually bash -c "! kill -0 ${start_pids[$1]}" ||
    { fail "$1 still runs after $2 s (it told: $(steps_of "$1"))"; return 1; }
  ended_status=0
  wait "${start_pids[$1]}" || ended_status=$?
}

# Ends every start still running, and lets go of the held ones' input.
end_starts() {
  local name fd
  for name in "${!start_pids[@]}"; do
    kill -KILL "${start_pids[$name]}" 2>/dev/null
    { wait "${start_pids[$name]}"; } 2>/dev/null
  done
  for name in "${!hold_fds[@]}"; do
    fd=${hold_fds[$name]}
    exec {fd}>&-
    rm -f "$workdir/$name.hold"
  done
  start_pids=() hold_fds=()
}

# The program's main windows on the screen, by their ids.
main_windows() { xdotool search --onlyvisible --name "^${MAIN_TITLE//[()]/.}\$" 2>/dev/null; }
no_main_window() { [ -z "$(main_windows)" ]; }
one_main_window() { [ "$(main_windows | wc -l)" -eq 1 ]; }

# Waits for a start's main window; prints its id.
main_window_of() { # main_window_of NAME
  local window
  window=$(shown_window_of "${start_pids[$1]}" "${patience:-60}" --name "^${MAIN_TITLE//[()]/.}\$")
  [ -n "$window" ] || { fail "no main window of $1 (it told: $(steps_of "$1"))"; return 1; }
  echo "$window"
}

# What a start that found the test held and brought its window forward
# leaves: status 0, nothing said, "waiting" its one step.
brought_forward() { # brought_forward NAME
  [ "$ended_status" -eq 0 ] || fail "$1 ended with status $ended_status, not 0"
  [ "$(steps_of "$1")" = waiting ] || fail "$1 told \"$(steps_of "$1")\", not only \"waiting\""
  if [ -s "$workdir/$1.err" ]; then
    fail "$1 said:"
    cat "$workdir/$1.err" >&2
  fi
}

# The one main window of a start, shown and active.
the_one_window_is() { # the_one_window_is NAME
  local window
  window=$(main_window_of "$1") || return 1
  eventually is_active "$window" || fail "the main window of $1 is not active"
  one_main_window || fail "$(main_windows | wc -l) main windows on the screen, not one"
}

# ---------------------------------------------------------------------------
# The rows both programs share, on one screen of one session. How long a row
# waits at most for a start that waits for another: well beyond the
# program's own patience (firstStartPatience in app/single_instance.h).
longest_wait=120

# A start while the main window is open brings it forward and ends.
row_same_session() {
  start_as first
  main_window_of first >/dev/null || return
  start_as second
  ends second 60 && brought_forward second
  the_one_window_is first
}

# Two starts a moment apart, before either shows a window: one window, of
# whichever start holds the test; the other ends as above. The moment is the
# second start's offset from the first, not a wait for anything.
row_started_after() { # row_started_after MILLISECONDS
  local later
  start_as first
  sleep "$(printf '0.%03d' "$1")"
  start_as second
  patience=$longest_wait eventually bash -c \
    "! kill -0 ${start_pids[first]} || ! kill -0 ${start_pids[second]}" ||
    { fail "both starts still run (they told: $(steps_of first); $(steps_of second))"; return; }
  if running_start first; then later=second; else later=first; fi
  ends "$later" 1 && brought_forward "$later"
  the_one_window_is "$([ "$later" = first ] && echo second || echo first)"
  say info "the $later start brought the other's window forward"
}

# A start while the first holds the test and has no window yet waits for
# that window and brings it forward.
row_while_held() {
  start_as first held
  tells first held 120 || return
  start_as second
  tells second waiting 60 || return
  no_main_window || fail "a main window while the first start is held"
  let_go first
  ends second 60 && brought_forward second
  the_one_window_is first
}

# The first killed while it holds the test with no window: the waiting start
# takes the test over and opens it.
row_killed_mid_start() {
  start_as first held
  tells first held 120 || return
  start_as second
  tells second waiting 60 || return
  kill -KILL "${start_pids[first]}"
  { wait "${start_pids[first]}"; } 2>/dev/null
  tells second held 30 || return
  the_one_window_is second
  # It holds the test as the first did: a third start finds it.
  start_as third
  ends third 60 && brought_forward third
  the_one_window_is second
}

# The first holds the test and neither shows a window nor ends: the waiting
# start gives up after its patience with one line and status 1; the first,
# let go, still opens its test.
row_holder_hangs() {
  start_as first held
  tells first held 120 || return
  start_as second
  tells second waiting 60 || return
  ends second "$longest_wait" || return
  [ "$ended_status" -eq 1 ] || fail "status $ended_status, not 1"
  local lines
  lines=$(tr -d '\r' <"$workdir/second.err" | grep -c .)
  [ "$lines" -eq 1 ] || fail "$lines lines on standard error, not one"
  grep -q '^kronthal: программа уже запускается' "$workdir/second.err" ||
    fail "the line does not say the program is already starting"
  sed 's/^/  /' "$workdir/second.err"
  has_told second held && fail "the second start opened a test"
  no_main_window || fail "a main window while the first start is held"
  let_go first
  the_one_window_is first
}
