# How every shell check reports: one line a step ("ok", "FAIL", "own",
# "info", ...) with the seconds since the check started, the failures
# counted, and the verdict at the end, with the program's output (the check's
# $workdir/program.log) when a step failed. A failure names the window manager
# when the check has set `wm`.
# shellcheck shell=bash
# shellcheck disable=SC2154  # wm and workdir: the sourcing script's, where it has them

# The lines reach the check's standard output also from inside a command
# substitution, such as the one that waits for a window's id.
exec {report_out}>&1
# So do the failures: a command substitution runs in a subshell whose
# variables end with it, so each failure is also a byte in a tally that the
# whole check shares (a file already removed, held open), and `failures` is
# read from it.
report_tally=$(mktemp "${TMPDIR:-/tmp}/failures.XXXXXX")
exec {report_tally_fd}>"$report_tally"
rm -f "$report_tally"
failures_so_far() { stat -L -c %s "/proc/$$/fd/$report_tally_fd"; }
failures=0

say() { printf '%-7s %s\n' "$1" "$2 ($SECONDS s)" >&"$report_out"; }
fail() {
  say FAIL "${wm:+$wm: }$1"
  printf x >&"$report_tally_fd"
  failures=$(failures_so_far)
}
check() { # check WHAT COMMAND...
  local what=$1
  shift
  if "$@"; then say ok "$what"; else fail "$what"; fi
}

# Ends the run with its verdict: status 1 after a failure, else 0.
finish() { # finish "WHAT FAILED" "WHAT PASSED"
  failures=$(failures_so_far)
  if [ "$failures" -gt 0 ]; then
    if [ -s "${workdir:-}/program.log" ]; then
      echo "--- the program's output ---" >&"$report_out"
      cat "$workdir/program.log" >&"$report_out"
    fi
    say FAILED "$failures check(s) $1"
    exit 1
  fi
  say PASSED "$2"
}

# A failure the check cannot go on from: it ends the run at once.
give_up() { # give_up WHAT
  fail "$1"
  finish "($1)" ""
}
