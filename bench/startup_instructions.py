#!/usr/bin/env python3
"""Instructions each program executes from its start until its window is
painted, counted by valgrind's callgrind: a figure that does not depend on how
busy the machine is, unlike the CPU time of startup_bench.py.

Each program starts under callgrind on a private Xvfb display with its own
D-Bus session bus, as in startup_bench.py; the moment its window is painted it
gets SIGTERM, and callgrind writes its profile as the program ends. The
profiles are kept for callgrind_annotate (--keep DIR).

    startup_instructions.py quiz=build/default/app/kronthal \\
        "text window=build/default/bench/text_window" --keep /tmp/profiles
"""

import argparse
import contextlib
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from startup_bench import drain, private_session, wait_until_painted  # noqa: E402

# Under callgrind a start takes some fifty times as long.
PAINT_TIMEOUT_SECONDS = 300.0


def total_instructions(profile):
    with open(profile) as text:
        for line in text:
            match = re.match(r"^(?:summary|totals): (\d+)", line)
            if match:
                return int(match.group(1))
    raise RuntimeError(f"no totals in {profile}")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def wait_until_idle(pid, quiet_seconds=1.0):
    """Returns once the process has used no CPU for quiet_seconds: it has
    handled what followed the paint and waits for the next event."""
    deadline = time.monotonic() + PAINT_TIMEOUT_SECONDS
    ticks = cpu_ticks(pid)
    while time.monotonic() < deadline:
        time.sleep(quiet_seconds)
        ticks, before = cpu_ticks(pid), ticks
        if ticks == before:
            return
    raise RuntimeError("the program did not come to rest after its window was painted")


def profile_start(name, program, folder, watcher, size, env, options=(), until_idle=False):
    """Runs the program under callgrind, with the further valgrind options
    given, until its window is painted (or, until_idle, until it has also
    handled what follows the paint); returns the profile's path."""
    profile = os.path.join(folder, re.sub(r"\W+", "_", name) + ".callgrind")
    drain(watcher)
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", f"--callgrind-out-file={profile}", *options, program],
        env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until_painted(watcher, process.pid, size, PAINT_TIMEOUT_SECONDS)
        if until_idle:
            wait_until_idle(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait()
    return profile


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("programs", nargs="+", metavar="NAME=PATH")
    parser.add_argument("--size", default="498x368", help="client size of every window")
    parser.add_argument("--keep", help="folder for the profiles; else they are removed")
    arguments = parser.parse_args()
    programs = dict(item.split("=", 1) for item in arguments.programs)
    size = tuple(int(part) for part in arguments.size.split("x"))
    with contextlib.ExitStack() as cleanup:
        folder = arguments.keep or cleanup.enter_context(tempfile.TemporaryDirectory())
        os.makedirs(folder, exist_ok=True)
        watcher, env = private_session(cleanup)
        counts = {}
        for name, program in programs.items():
            profile = profile_start(name, os.path.abspath(program), folder, watcher, size, env)
            counts[name] = total_instructions(profile)
            print(f"{name}: {counts[name] / 1e6:.1f} million instructions ({profile})")
        first = next(iter(counts.values()))
        for name, count in list(counts.items())[1:]:
            print(f"{next(iter(counts))} / {name}: {first / count:.3f}")


if __name__ == "__main__":
    main()
