#!/usr/bin/env python3
"""Start-up cost of the quiz against an empty Qt Widgets window of the same size.

Each program is started on a private Xvfb display with no window manager. The
clock runs from just before the process is spawned until the X server has drawn
every pixel of the program's new top-level window of the expected size after
mapping it: a DAMAGE object on the root window, made before the program starts,
reports each rectangle the server draws, so "painted" means the first complete
frame has reached the screen, not merely that the window exists. The watcher
sleeps in select() on the X socket, so it neither polls nor competes for a core;
its wake-up latency is well under a millisecond.

At that moment the program is stopped (SIGSTOP, confirmed through waitpid) and
read from /proc:
  - CPU time: the sum of every thread's on-CPU time from /proc/PID/task/*/schedstat,
    in nanoseconds (the tick-based utime and stime have 10 ms steps). wait4()'s
    rusage, taken after the kill, is kept as a cross-check: it adds threads that
    already exited and the kernel's tear-down of the process.
  - peak memory: VmHWM from /proc/PID/status, the resident high-water mark in KiB.
Then the program is killed. The programs run interleaved, A B B A per round for
two, after one unmeasured warm-up of each, and the medians are compared.

Resolution: wall time is read from CLOCK_MONOTONIC in ns and is late by the
watcher's wake-up, well under a millisecond; CPU time is exact to the ns but
leaves out the X server's work and the bench's own; memory is counted in
4 KiB pages. On a busy machine the spread of CPU time between starts is a few
ms, hence the medians over many starts, and the quartiles printed with them.

    startup_bench.py quiz=build/app/kronthal "empty window"=build/bench/empty_window
"""

import argparse
import contextlib
import glob
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from x11_damage import Coverage, DamageWatcher  # noqa: E402

PAINT_TIMEOUT_SECONDS = 30.0
SETTLE_SECONDS = 0.3


class Sample:
    def __init__(self, wall_ms, cpu_ms, rusage_cpu_ms, peak_kib):
        self.wall_ms = wall_ms
        self.cpu_ms = cpu_ms
        self.rusage_cpu_ms = rusage_cpu_ms
        self.peak_kib = peak_kib


class VirtualDisplay:
    """A private Xvfb; -displayfd makes it pick a free display and say which."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-br", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announcement:
            text = announcement.readline().strip()
        if not text:
            self._server.kill()
            raise RuntimeError("Xvfb did not start")
        self.number = int(text)

    def close(self):
        self._server.terminate()
        self._server.wait()


class SessionBus:
    """A private D-Bus session bus, as a desktop has, so that Qt's start-up talks
    to it instead of autolaunching a daemon that would outlive the bench. With no
    dbus-daemon installed, every program gets an address that fails at once."""

    def __init__(self):
        self._daemon = None
        if shutil.which("dbus-daemon") is None:
            print("no dbus-daemon: the programs start without a session bus", file=sys.stderr)
            self.address = "unix:path=/nonexistent/session-bus"
            return
        self._daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self._daemon.stdout.readline().strip()
        if not self.address:
            self._daemon.kill()
            raise RuntimeError("dbus-daemon did not start")

    def start_accessibility_bus(self):
        """Starts the accessibility bus on the session bus, as GNOME, KDE and
        XFCE do at login whether or not a screen reader runs."""
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address)
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                       env=env, check=True, stdout=subprocess.DEVNULL)

    def close(self):
        if self._daemon is not None:
            self._daemon.terminate()
            self._daemon.wait()


def qt_environment(display_number, bus_address):
    env = dict(os.environ)
    env["DISPLAY"] = f":{display_number}"
    env["DBUS_SESSION_BUS_ADDRESS"] = bus_address
    for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                 "QT_FONT_DPI", "WAYLAND_DISPLAY", "XAUTHORITY"):
        env.pop(name, None)
    return env


def drain(watcher):
    while select.select([watcher], [], [], 0)[0]:
        watcher.pending_events()


def wait_until_painted(watcher, pid, size, timeout=PAINT_TIMEOUT_SECONDS):
    """Returns the monotonic time in ns at which the window was fully drawn."""
    geometry = {}
    coverage = None
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if not select.select([watcher], [], [], 0.5)[0]:
            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                raise RuntimeError("the program ended before its window was painted")
            continue
        for event in watcher.pending_events():
            if event[0] == "geometry":
                geometry[event[1]] = event[2]
            elif event[0] == "map" and coverage is None:
                rect = geometry.get(event[1])
                if rect is not None and (rect.width, rect.height) == size:
                    coverage = Coverage(rect)
            elif event[0] == "damage" and coverage is not None:
                coverage.add(event[1])
                if coverage.complete:
                    return time.monotonic_ns()
    raise RuntimeError("no painted window of the expected size appeared")


def cpu_ns_of_threads(pid):
    """None where the kernel keeps no schedstat."""
    paths = glob.glob(f"/proc/{pid}/task/*/schedstat")
    if not paths:
        return None
    total = 0
    for path in paths:
        with open(path) as stat:
            total += int(stat.read().split()[0])
    return total


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM in /proc status")


def spawn(program, env):
    null = os.open(os.devnull, os.O_RDWR)
    try:
        actions = [(os.POSIX_SPAWN_DUP2, null, fd) for fd in (0, 1, 2)]
        return os.posix_spawn(program, [program], env, file_actions=actions)
    finally:
        os.close(null)


def stop_and_read(pid):
    """Freezes the program and returns its CPU ns and peak RSS at that moment."""
    os.kill(pid, signal.SIGSTOP)
    os.waitpid(pid, os.WUNTRACED)
    return cpu_ns_of_threads(pid), peak_rss_kib(pid)


def kill_and_reap(pid):
    """The program's rusage, or None if it had ended and was reaped already."""
    try:
        os.kill(pid, signal.SIGKILL)
        return os.wait4(pid, 0)[2]
    except (ProcessLookupError, ChildProcessError):
        return None


def measure_once(program, watcher, size, env, screenshot=None):
    drain(watcher)
    started = time.monotonic_ns()
    pid = spawn(program, env)
    try:
        painted = wait_until_painted(watcher, pid, size)
        cpu_ns, peak = stop_and_read(pid)
        if screenshot:
            subprocess.run(["import", "-display", env["DISPLAY"], "-window", "root", screenshot],
                           check=True)
    finally:
        usage = kill_and_reap(pid)
    time.sleep(SETTLE_SECONDS)
    rusage_cpu_ms = (usage.ru_utime + usage.ru_stime) * 1e3
    cpu_ms = cpu_ns / 1e6 if cpu_ns is not None else rusage_cpu_ms
    return Sample((painted - started) / 1e6, cpu_ms, rusage_cpu_ms, peak)


def run_rounds(programs, rounds, watcher, size, env, measure=measure_once):
    """programs: {name: path}, or what else measure takes. Each round runs them
    in order and then in reverse (A B B A for two), so drifts over a round
    weigh on all alike."""
    for program in programs.values():
        measure(program, watcher, size, env)  # warm-up: page cache, fontconfig cache
    order = list(programs)
    samples = {name: [] for name in order}
    for round_index in range(rounds):
        for name in order + order[::-1]:
            samples[name].append(measure(programs[name], watcher, size, env))
        print(f"round {round_index + 1}/{rounds} done", file=sys.stderr)
    return samples


COLUMNS = [("wall_ms", "wall to painted, ms"), ("cpu_ms", "CPU to painted, ms"),
           ("rusage_cpu_ms", "CPU incl. exit, ms"), ("peak_kib", "peak RSS, KiB")]


def medians(samples):
    return {key: statistics.median(getattr(s, key) for s in samples) for key, _ in COLUMNS}


def print_table(samples, baseline):
    rows = {name: medians(runs) for name, runs in samples.items()}
    count = len(samples[baseline])
    width = max(len(name) for name in rows) + len(baseline) + 4
    print(f"medians of {count} starts each, interleaved forwards and backwards")
    print(f"{'':{width}}" + "".join(f"{title:>22}" for _, title in COLUMNS))
    for name, row in rows.items():
        print(f"{name:{width}}" + "".join(f"{row[key]:>22.1f}" for key, _ in COLUMNS))
    for name, row in rows.items():
        if name != baseline:
            ratios = "".join(f"{row[key] / rows[baseline][key]:>22.3f}" for key, _ in COLUMNS)
            print(f"{name + ' / ' + baseline:{width}}" + ratios)
    print("spread (first to third quartile):")
    for name, runs in samples.items():
        wall = statistics.quantiles([s.wall_ms for s in runs], n=4)
        cpu = statistics.quantiles([s.cpu_ms for s in runs], n=4)
        print(f"  {name}: wall {wall[0]:.1f}-{wall[2]:.1f} ms, CPU {cpu[0]:.1f}-{cpu[2]:.1f} ms")


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("programs", nargs="+", metavar="NAME=PATH",
                        help="programs to start; the first is the one --screenshot takes")
    parser.add_argument("--baseline", default="empty window",
                        help="the NAME the others are divided by")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--size", default="498x368", help="client size of every window")
    parser.add_argument("--accessibility-bus", action="store_true",
                        help="start the accessibility bus first, as most desktops do")
    parser.add_argument("--screenshot", help="start the first program once and save the "
                        "screen as it was at the detected moment, to check the method")
    arguments = parser.parse_args()
    arguments.programs = dict(item.split("=", 1) for item in arguments.programs)
    if not arguments.screenshot and arguments.baseline not in arguments.programs:
        parser.error(f"no program named {arguments.baseline!r}")
    return arguments


def private_session(cleanup, accessibility_bus=False):
    """A private display and session bus, closed by the ExitStack cleanup;
    returns the watcher of the display and the programs' environment."""
    display = VirtualDisplay()
    cleanup.callback(display.close)
    bus = SessionBus()
    cleanup.callback(bus.close)
    if accessibility_bus:
        bus.start_accessibility_bus()
    watcher = DamageWatcher(display.number)
    cleanup.callback(watcher.close)
    return watcher, qt_environment(display.number, bus.address)


def main():
    arguments = parse_arguments()
    size = tuple(int(part) for part in arguments.size.split("x"))
    with contextlib.ExitStack() as cleanup:
        watcher, env = private_session(cleanup, arguments.accessibility_bus)
        if arguments.screenshot:
            first = next(iter(arguments.programs.values()))
            sample = measure_once(first, watcher, size, env, arguments.screenshot)
            print(f"wall {sample.wall_ms:.1f} ms, cpu {sample.cpu_ms:.1f} ms, "
                  f"peak {sample.peak_kib} KiB; screen saved to {arguments.screenshot}")
            return
        samples = run_rounds(arguments.programs, arguments.rounds, watcher, size, env)
        print_table(samples, arguments.baseline)


if __name__ == "__main__":
    main()
