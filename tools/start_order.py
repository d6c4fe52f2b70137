#!/usr/bin/env python3
"""Writes the order in which the linker lays out the self-contained program's
code: the functions its start runs, in the order they first run, from a
callgrind run of the start until the window is painted. Placed together, they
are read from the disk in a few long runs instead of page by page from all
over the program, and in the order the start reaches them, so that the
kernel's readahead runs ahead of the start instead of around each page.

Callgrind counts what ran, not when: it writes a profile every
DUMP_BLOCKS basic blocks, and a function goes in the list with the first
profile it ran in; within a profile, callers before what they call.

    start_order.py build/linux-static/app/kronthal app/start_order.txt

The list names symbols as the linker knows them (not demangled). A name the
program has lost since is passed over by the linker, and a new function is
merely placed with the rest: the list needs making again only when the start
changes much (cmake --build --preset linux-static --target start_order).
"""

import argparse
import collections
import contextlib
import glob
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
from startup_bench import private_session  # noqa: E402
from startup_instructions import profile_start  # noqa: E402

# Some 800 profiles in a start of 90 million instructions.
DUMP_BLOCKS = 20_000

# A name line: "fn=(12) name" the first time, "fn=(12)" after.
NAME_LINE = re.compile(r"^(ob|cob|fn|cfn)=\((\d+)\)(?: (.*))?$")
COST_LINE = re.compile(r"^[+\-*\d]")


def inclusive_costs(profile, program):
    """Instructions each function of the program ran, itself and in what it
    called, by symbol. Within one profile, a caller comes before its callees."""
    names = {"ob": {}, "fn": {}}
    costs = collections.Counter()
    current_object = current_function = None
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
            # Its own lines, and after each calls= line the cost of that call.
            elif COST_LINE.match(line) and current_object == program and current_function:
                fields = line.split()
                costs[current_function] += int(fields[1]) if len(fields) > 1 else 0
    return costs


# The C runtime's start, which runs before anything callgrind names.
RUNTIME_START = ["_start", "frame_dummy", "register_tm_clones"]

# What the start runs on today's processors that callgrind's simulated one
# (valgrind 3.19: no 256-bit AES) does another way, placed after the code it
# stands in for: Qt's hash of strings.
TAKEN_ON_NEWER_PROCESSORS = {
    "_ZL10aeshash128PKhmmm": ["_ZL10aeshash256PKhmmm", "_ZL17aeshash256_avx256PKhmmm",
                              "_ZL22aeshash256_lt32_avx256Dv4_xPKhm"],
}


def first_runs(profiles, program):
    """The program's functions in the order of the profiles they first ran in."""
    ran = dict.fromkeys(RUNTIME_START)
    for profile in profiles:
        for name, cost in inclusive_costs(profile, program).most_common():
            # Code that callgrind found no symbol for is named by its address.
            if cost > 0 and not name.startswith("0x"):
                ran.setdefault(name, None)
                for variant in TAKEN_ON_NEWER_PROCESSORS.get(name, []):
                    ran.setdefault(variant, None)
    return list(ran)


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
        # Until the program rests: what it does just after the paint (the
        # expose events freed) runs before a cold start can be stopped.
        last = profile_start("start", program, folder, watcher, size, env,
                             # The program's entry (_start) by its own name.
                             ["--demangle=no", "--show-below-main=yes",
                              f"--dump-every-bb={DUMP_BLOCKS}"], until_idle=True)
        # PROFILE.1, PROFILE.2 … as the start went on, and PROFILE with the rest.
        profiles = sorted(glob.glob(last + ".*"), key=lambda p: int(p.rsplit(".", 1)[1]))
        ran = first_runs([*profiles, last], program)
    if not ran:
        sys.exit(f"start_order.py: callgrind saw none of {program}'s own functions run")
    with open(arguments.order, "w") as order:
        order.write("# The functions the start runs, as it first runs them: made by tools/start_order.py\n")
        order.writelines(name + "\n" for name in ran)
    print(f"{len(ran)} functions that the start runs written to {arguments.order}")


if __name__ == "__main__":
    main()
