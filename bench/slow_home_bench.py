#!/usr/bin/env python3
"""What the start costs on a slow home folder, such as a network home in a
school's computer room.

Each start gets a fresh, empty home folder, as a pupil's first start has, and
runs on a private Xvfb display until its window is painted (the moment
startup_bench.py takes). Two measures:

  --count      the start under `strace -f -e trace=file`: every file look-up
               under the home folder, by path and system call, and how many
               failed (on a network home each one is a round trip to the server)
  --delay S    the home folder seen through a FUSE mount (slow_folder.py) that
               waits S seconds before every file operation: the wall time from
               the spawn to the painted window, median of --starts starts

    slow_home_bench.py --count build/default/app/kronthal
    slow_home_bench.py --delay 0.2 build/default/app/kronthal

--delay needs python3-fusepy, /dev/fuse and root (or fusermount); run it with
the system's Python (/usr/bin/python3), which has python3-fusepy.
"""

import argparse
import collections
import contextlib
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from startup_bench import drain, kill_and_reap, private_session, wait_until_painted  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MOUNT_TIMEOUT_SECONDS = 10.0
# One strace line: the pid, the call, its path argument and its result.
TRACED = re.compile(r'^(?:\[pid\s+)?\d*\]?\s*(\w+)\((?:AT_FDCWD, |\d+, )?"([^"]*)".*= (-?\d+)')


def home_environment(env, home):
    env = dict(env, HOME=home)
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                 "XAUTHORITY", "XENVIRONMENT", "XCURSOR_PATH", "XCOMPOSEFILE"):
        env.pop(name, None)
    return env


def children(pid):
    with open(f"/proc/{pid}/task/{pid}/children") as listed:
        return [int(child) for child in listed.read().split()]


def start_until_painted(command, watcher, size, env):
    """Wall ms from the spawn until the window is painted; then the program ends."""
    drain(watcher)
    started = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        painted = wait_until_painted(watcher, process.pid, size)
    finally:
        if command[0] == "strace":
            # The traced program is strace's child; strace ends with it.
            for child in children(process.pid):
                with contextlib.suppress(ProcessLookupError):
                    os.kill(child, signal.SIGKILL)
            process.wait()
        else:
            kill_and_reap(process.pid)
    return (painted - started) / 1e6


def count_lookups(program, watcher, size, env):
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as logs:
        log = os.path.join(logs, "trace")
        command = ["strace", "-f", "-qq", "-e", "trace=file", "-o", log, program]
        start_until_painted(command, watcher, size, home_environment(env, home))
        by_path = collections.Counter()
        failed = 0
        with open(log) as trace:
            for line in trace:
                match = TRACED.match(line)
                if match is None:
                    continue
                call, path, result = match.groups()
                if path == home or path.startswith(home + "/"):
                    by_path[f"{call} ~{path[len(home):]}"] += 1
                    failed += int(result) < 0
    print(f"{sum(by_path.values())} look-ups under the home folder, {failed} failed:")
    for what, count in sorted(by_path.items(), key=lambda item: (-item[1], item[0])):
        print(f"  {count:3} {what}")


@contextlib.contextmanager
def slow_home(delay):
    """An empty home folder behind a FUSE mount that waits before each operation."""
    with tempfile.TemporaryDirectory() as source, tempfile.TemporaryDirectory() as mountpoint:
        mount = subprocess.Popen([sys.executable, os.path.join(HERE, "slow_folder.py"), source,
                                  mountpoint, "--delay", str(delay)])
        try:
            deadline = time.monotonic() + MOUNT_TIMEOUT_SECONDS
            while not os.path.ismount(mountpoint):
                if mount.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("the slow folder was not mounted")
                time.sleep(0.05)
            yield mountpoint
        finally:
            unmount = ["fusermount", "-u"] if shutil.which("fusermount") else ["umount"]
            subprocess.run(unmount + [mountpoint], check=False)
            mount.wait()


def time_starts(program, starts, delay, watcher, size, env):
    walls = []
    for _ in range(starts):
        with slow_home(delay) as home:
            walls.append(start_until_painted([program], watcher, size,
                                             home_environment(env, home)))
    print(f"home folder waiting {delay} s a file operation: wall to painted, median of "
          f"{starts}: {statistics.median(walls):.0f} ms (each: "
          + ", ".join(f"{wall:.0f}" for wall in walls) + ")")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--count", action="store_true", help="count look-ups under the home")
    parser.add_argument("--delay", type=float, help="time starts on a home this slow, seconds")
    parser.add_argument("--starts", type=int, default=3)
    parser.add_argument("--size", default="498x368", help="client size of the window")
    arguments = parser.parse_args()
    if not arguments.count and arguments.delay is None:
        parser.error("nothing to do: --count, --delay or both")
    size = tuple(int(part) for part in arguments.size.split("x"))
    program = os.path.abspath(arguments.program)
    with contextlib.ExitStack() as cleanup:
        watcher, env = private_session(cleanup)
        if arguments.count:
            count_lookups(program, watcher, size, env)
        if arguments.delay is not None:
            time_starts(program, arguments.starts, arguments.delay, watcher, size, env)


if __name__ == "__main__":
    main()
