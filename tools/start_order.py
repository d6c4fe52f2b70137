#!/usr/bin/env python3
"""Writes the order in which the linker lays out the self-contained program's
code: the functions its start runs, from a callgrind run of the start until
the window is painted, busiest first. Placed together, they are read from the
disk in a few long runs instead of page by page from all over the program.

    start_order.py build/linux-static/app/kronthal app/start_order.txt

The list names symbols as the linker knows them (not demangled). A name the
program has lost since is passed over by the linker, and a new function is
merely placed with the rest: the list needs making again only when the start
changes much (cmake --build --preset linux-static --target start_order).
"""

import argparse
import collections
import contextlib
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
from startup_bench import private_session  # noqa: E402
from startup_instructions import profile_start  # noqa: E402

# A name line: "fn=(12) name" the first time, "fn=(12)" after.
NAME_LINE = re.compile(r"^(ob|cob|fn|cfn)=\((\d+)\)(?: (.*))?$")
COST_LINE = re.compile(r"^[+\-*\d]")


def self_costs(profile, program):
    """Instructions each function of the program ran itself, by symbol."""
    names = {"ob": {}, "fn": {}}
    costs = collections.Counter()
    current_object = current_function = None
    after_call = False
    with open(profile) as text:
        for line in text:
            match = NAME_LINE.match(line)
            if match:
                kind, number, name = match.groups()
                table = names["ob" if kind.endswith("ob") else "fn"]
                if name is not None:
                    table[number] = name
                if kind == "ob":
                    current_object = table[number]
                elif kind == "fn":
                    current_function = table[number]
                continue
            if line.startswith("calls="):
                after_call = True  # the next cost line is the call's, not the function's
            elif COST_LINE.match(line):
                if not after_call and current_object == program and current_function:
                    fields = line.split()
                    costs[current_function] += int(fields[1]) if len(fields) > 1 else 0
                after_call = False
    return costs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("order", help="the list to write")
    parser.add_argument("--size", default="498x368", help="client size of the window")
    arguments = parser.parse_args()
    program = os.path.realpath(arguments.program)
    size = tuple(int(part) for part in arguments.size.split("x"))
    with contextlib.ExitStack() as cleanup:
        folder = cleanup.enter_context(tempfile.TemporaryDirectory())
        watcher, env = private_session(cleanup)
        profile = profile_start("start", program, folder, watcher, size, env,
                                ["--demangle=no"])
        costs = self_costs(profile, program)
    ran = [name for name, cost in costs.most_common() if cost > 0]
    if not ran:
        sys.exit(f"start_order.py: callgrind saw none of {program}'s own functions run")
    with open(arguments.order, "w") as order:
        order.write("# The functions the start runs, busiest first: made by tools/start_order.py\n")
        order.writelines(name + "\n" for name in ran)
    print(f"{len(ran)} functions that the start runs written to {arguments.order}")


if __name__ == "__main__":
    main()
