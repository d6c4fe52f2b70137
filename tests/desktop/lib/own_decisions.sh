# What a window manager decides by itself, as the window-manager check finds
# it, held to what docs/desktops.md lists for it: a list that no longer
# matches the run fails the run, so the document cannot go stale in silence.
# shellcheck shell=bash
# shellcheck disable=SC2154  # wm and workdir: the sourcing script's

own_decisions_doc=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/docs/desktops.md

# Reports a decision of the window manager's own, and keeps its words.
say_own() { # say_own WORDS
  say own "$1"
  printf '%s\n' "$1" >>"$workdir/own-decisions"
}

# The Debian release this machine runs, by its number ("12", "13"), or
# nothing on another system or on unstable.
debian_release_number() {
  (. /etc/os-release 2>/dev/null && [ "${ID-}" = debian ] && echo "${VERSION_ID-}")
}

# The decisions the document lists for the window manager, one a line: its
# indented lines "WM: WORDS" below the heading of that list, and those of the
# release the machine runs, "WM on Debian N: WORDS", where one release's
# window manager decides otherwise than another's.
listed_own_decisions() { # listed_own_decisions WM
  awk -v prefix="    $1: " -v release_prefix="    $1 on Debian $(debian_release_number): " '
    /^#/ { in_list = ($0 == "### What each window manager decides by itself") }
    in_list && index($0, prefix) == 1 { print substr($0, length(prefix) + 1) }
    in_list && index($0, release_prefix) == 1 { print substr($0, length(release_prefix) + 1) }
  ' "$own_decisions_doc"
}

# Fails for each decision seen and not listed, and each listed and not seen.
check_own_decisions_listed() {
  local seen listed line
  seen=$(sort -u "$workdir/own-decisions" 2>/dev/null || true)
  listed=$(listed_own_decisions "$wm" | sort -u)
  if [ "$seen" = "$listed" ]; then
    say ok "what $wm decides by itself is what docs/desktops.md lists"
    return
  fi
  while IFS= read -r line; do
    [ -n "$line" ] && fail "$wm decides by itself what docs/desktops.md does not list: \"$wm: $line\""
  done < <(comm -23 <(printf '%s\n' "$seen") <(printf '%s\n' "$listed"))
  while IFS= read -r line; do
    [ -n "$line" ] && fail "docs/desktops.md lists what $wm no longer decides by itself: \"$wm: $line\""
  done < <(comm -13 <(printf '%s\n' "$seen") <(printf '%s\n' "$listed"))
  say info "bring \"What each window manager decides by itself\" in docs/desktops.md and its table's last column up to date"
}
