#!/usr/bin/env bash
# The glibc floor of a built program: the highest GLIBC_x.y version that any
# symbol it takes from the C library needs, read from its dynamic symbol
# table. Fails when the floor is above the given limit, naming the symbols
# that hold it there.
#   glibc_floor_check.sh OBJDUMP PROGRAM LIMIT
set -euo pipefail
objdump=$1 program=$2 limit=$3

# "version symbol" for every versioned reference to glibc.
needs=$("$objdump" -T "$program" |
  sed -nE 's/.*[( ]GLIBC_([0-9]+(\.[0-9]+)+)\)?[[:space:]]+([^[:space:]]+)$/\1 \3/p')
[ -n "$needs" ] || { echo "FAIL: no glibc symbol version found in $program" >&2; exit 1; }
floor=$(cut -d' ' -f1 <<<"$needs" | sort -V | tail -n 1)
echo "glibc floor of $program: $floor (limit $limit)"
above=$(awk -v limit="$limit" '
  function newer(a, b,   x, y, i, n) {
    n = split(a, x, "."); split(b, y, ".")
    for (i = 1; i <= n || i in y; i++) if (x[i] + 0 != y[i] + 0) return x[i] + 0 > y[i] + 0
    return 0
  }
  newer($1, limit) { print "  GLIBC_" $1 " " $2 }' <<<"$needs" | sort -V)
if [ -n "$above" ]; then
  printf 'FAIL: these symbols need a glibc newer than %s:\n%s\n' "$limit" "$above" >&2
  exit 1
fi
echo "every glibc symbol is within $limit"
