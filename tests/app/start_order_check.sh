#!/usr/bin/env bash
# The functions of the start's list lie together at the beginning of the
# program's code, as the linker was asked to place them: their stretch is not
# much longer than their own sizes added up. Names the program no longer has
# are passed over; how many it still has is said.
#   start_order_check.sh NM PROGRAM ORDER
set -euo pipefail
nm=$1 program=$2 order=$3

"$nm" --defined-only --radix=d -S "$program" | awk -v order="$order" '
  BEGIN {
    while ((getline line < order) > 0) if (line !~ /^#/ && line != "") { listed[line] = 1; names++ }
  }
  NF == 4 && ($3 == "t" || $3 == "T" || $3 == "W" || $3 == "w") && ($4 in listed) {
    address = $1 + 0; size = $2 + 0
    if (!(address in counted)) { counted[address] = 1; total += size }
    if (!found[$4]++) present++
    if (first == "" || address < first) first = address
    if (address + size > end) end = address + size
  }
  END {
    if (present == 0) { print "FAIL: none of the " names " listed functions is in the program"; exit 1 }
    span = end - first
    printf "%d of %d listed functions in the program: %.2f MiB of code over %.2f MiB\n",
           present, names, total / 1048576, span / 1048576
    if (span > 1.5 * total) { print "FAIL: the listed functions lie spread over the program"; exit 1 }
    print "the start'"'"'s functions lie together"
  }'
