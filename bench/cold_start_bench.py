#!/usr/bin/env python3
"""The first start of the morning: what a start reads from a hard disk with
nothing of the program in memory.

The files of each program that its start maps (the program, and the Qt
libraries and plugins when it uses the system's Qt) are copied to an ext4 file
system of their own, on a loop device with direct I/O, so that every read
reaches the device, and with the kernel's default readahead of a plain disk
(128 KiB). Before each start those files, and the device's own cache of the
file system, are evicted with posix_fadvise(POSIX_FADV_DONTNEED); what the
desktop has open anyway (glibc, the X11 libraries, fontconfig, the fonts) stays
where it is, warm. Each program starts on a private Xvfb display, as in
startup_bench.py, and is stopped the moment its window is painted. Then:
  - read: read_bytes of /proc/PID/io, what the process had read from storage;
  - seeks: the read requests the device completed (/sys/block/loopN/stat),
    each a seek on a hard disk, and the bytes they carried;
  - the model disk's time: 10 ms a seek and 100 MB/s;
  - the major page faults and the peak memory (VmHWM).
The programs run interleaved, A B B A, after a warm-up of each, and the medians
are compared; the instructions to the painted window of a warm start are
counted once by callgrind, as startup_instructions.py does.

Needs root (losetup, mount), e2fsprogs, Xvfb and valgrind.

    sudo bench/cold_start_bench.py quiz=build/linux-static/app/kronthal \\
        "text window=build/linux-static/bench/text_window"
"""

import argparse
import contextlib
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from startup_bench import (drain, kill_and_reap, private_session, run_rounds,  # noqa: E402
                           spawn, stop_and_read, wait_until_painted)
from startup_instructions import profile_start, total_instructions  # noqa: E402

SEEK_SECONDS = 0.010
BYTES_PER_SECOND = 100e6
READAHEAD_KIB = 128
IMAGE_MIB = 256


def mapped_files(pid):
    """The files mapped into the process, by path."""
    with open(f"/proc/{pid}/maps") as maps:
        fields = (line.split(None, 5) for line in maps)
        return {f[5].strip() for f in fields if len(f) == 6 and f[5].startswith("/")}


def is_the_programs_own(path, program):
    """The program and the Qt it brings: what a desktop has not loaded already."""
    return os.path.realpath(path) == program or "libQt6" in path or "/qt6/plugins/" in path


class Device:
    """An ext4 file system on a loop device with direct I/O and a plain disk's readahead."""

    def __init__(self, cleanup):
        folder = cleanup.enter_context(tempfile.TemporaryDirectory(prefix="cold-start."))
        self.image = os.path.join(folder, "disk.img")
        self.mount_point = os.path.join(folder, "mnt")
        os.mkdir(self.mount_point)
        with open(self.image, "wb") as image:
            image.truncate(IMAGE_MIB << 20)
        subprocess.run(["mkfs.ext4", "-q", "-F", self.image], check=True)
        self.path = subprocess.run(["losetup", "--find", "--show", "--direct-io=on", self.image],
                                   check=True, capture_output=True, text=True).stdout.strip()
        cleanup.callback(subprocess.run, ["losetup", "-d", self.path], check=True)
        subprocess.run(["mount", self.path, self.mount_point], check=True)
        cleanup.callback(subprocess.run, ["umount", self.mount_point], check=True)
        name = os.path.basename(self.path)
        with open(f"/sys/block/{name}/loop/dio") as direct:
            if direct.read().strip() != "1":
                # Else the image's own pages in the page cache would serve the reads.
                raise RuntimeError(f"{self.path} does no direct I/O on {self.image}")
        with open(f"/sys/block/{name}/queue/read_ahead_kb", "w") as readahead:
            readahead.write(str(READAHEAD_KIB))
        self._stat = f"/sys/block/{name}/stat"

    def reads(self):
        """Read requests completed and sectors read, so far."""
        with open(self._stat) as stat:
            fields = stat.read().split()
        return int(fields[0]), int(fields[2])

    def evict(self, files):
        for path in [*files, self.path]:
            descriptor = os.open(path, os.O_RDONLY)
            try:
                os.posix_fadvise(descriptor, 0, 0, os.POSIX_FADV_DONTNEED)
            finally:
                os.close(descriptor)


def place_on_device(path, program, home):
    """Copies one of the program's files under home, where the program finds
    it; returns the copy's path and what the file is."""
    if os.path.realpath(path) == program:
        place, kind = os.path.join(home, "bin", os.path.basename(program)), "the program"
    elif "/qt6/plugins/" in path:
        place = os.path.join(home, "plugins", path.split("/qt6/plugins/", 1)[1])
        kind = "Qt's plugins"
    else:
        place, kind = os.path.join(home, "lib", os.path.basename(path)), "Qt's libraries"
    os.makedirs(os.path.dirname(place), exist_ok=True)
    shutil.copy2(path, place)
    # A library is asked for by its major version: libQt6Core.so.6.
    soname = re.sub(r"(\.so\.\d+)\..*$", r"\1", place)
    if soname != place:
        os.symlink(os.path.basename(place), soname)
    return place, kind


class ColdProgram:
    """A program whose own files lie on the device, with what it needs to find them there."""

    def __init__(self, name, program, device, watcher, size, env):
        self.name = name
        self.env = dict(env)
        own = sorted(path for path in self._mapped_at_paint(program, watcher, size, env)
                     if is_the_programs_own(path, program))
        home = os.path.join(device.mount_point, name.replace(" ", "_"))
        self.files = []
        kinds = set()
        for path in own:
            place, kind = place_on_device(path, program, home)
            if kind == "the program":
                self.path = place
            kinds.add(kind)
            self.files.append(place)
        # Only where there are such files: Qt looks through a plugin folder
        # it is given even when it loads no plugin.
        for variable, folder in (("LD_LIBRARY_PATH", "lib"), ("QT_PLUGIN_PATH", "plugins")):
            if os.path.isdir(os.path.join(home, folder)):
                self.env[variable] = os.path.join(home, folder)
        self.kinds = ", ".join(sorted(kinds, key=("the program", "Qt's libraries",
                                                  "Qt's plugins").index))
        self.own_size = sum(os.path.getsize(f) for f in self.files)
        self.device = device
        self.home = home

    @staticmethod
    def _mapped_at_paint(program, watcher, size, env):
        drain(watcher)
        pid = spawn(program, env)
        try:
            wait_until_painted(watcher, pid, size)
            return mapped_files(pid)
        finally:
            kill_and_reap(pid)


class Sample:
    def __init__(self, read_bytes, requests, device_bytes, major_faults, peak_kib):
        self.read_bytes = read_bytes
        self.requests = requests
        self.device_bytes = device_bytes
        self.major_faults = major_faults
        self.peak_kib = peak_kib

    @property
    def model_seconds(self):
        return self.requests * SEEK_SECONDS + self.device_bytes / BYTES_PER_SECOND


def read_bytes(pid):
    with open(f"/proc/{pid}/io") as io:
        return next(int(line.split()[1]) for line in io if line.startswith("read_bytes:"))


def major_faults(pid):
    with open(f"/proc/{pid}/stat") as stat:
        return int(stat.read().rsplit(")", 1)[1].split()[9])


def measure_cold(program, watcher, size, _env):
    program.device.evict(program.files)
    drain(watcher)
    requests_before, sectors_before = program.device.reads()
    pid = spawn(program.path, program.env)
    try:
        wait_until_painted(watcher, pid, size)
        _, peak = stop_and_read(pid)
        requests_after, sectors_after = program.device.reads()
        stray = {path for path in mapped_files(pid) if is_the_programs_own(path, program.path)
                 and not path.startswith(program.home)}
        if stray:
            raise RuntimeError(f"{program.name} mapped its own files from elsewhere: {stray}")
        return Sample(read_bytes(pid), requests_after - requests_before,
                      (sectors_after - sectors_before) * 512, major_faults(pid), peak)
    finally:
        kill_and_reap(pid)


def print_table(programs, samples, instructions):
    print(f"medians of {len(next(iter(samples.values())))} cold starts each, interleaved")
    print("| program | what is cold | read | seeks | device read | major faults | model disk "
          "| peak RSS | warm instructions |")
    print("|---|---|---|---|---|---|---|---|---|")
    for name, runs in samples.items():
        program = programs[name]

        def median(key):
            return statistics.median(getattr(s, key) for s in runs)

        count = instructions.get(name)
        print(f"| {name} | {program.kinds} ({program.own_size / 1e6:.1f} MB) "
              f"| {median('read_bytes') / 1e6:.1f} MB | {median('requests'):.0f} "
              f"| {median('device_bytes') / 1e6:.1f} MB | {median('major_faults'):.0f} "
              f"| {median('model_seconds'):.2f} s | {median('peak_kib') / 1024:.1f} MiB "
              f"| {f'{count / 1e6:.1f} M' if count else '-'} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("programs", nargs="+", metavar="NAME=PATH")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--size", default="498x368", help="client size of every window")
    parser.add_argument("--no-instructions", action="store_true",
                        help="leave out the warm starts under callgrind")
    arguments = parser.parse_args()
    paths = dict(item.split("=", 1) for item in arguments.programs)
    size = tuple(int(part) for part in arguments.size.split("x"))
    with contextlib.ExitStack() as cleanup:
        device = Device(cleanup)
        watcher, env = private_session(cleanup)
        programs = {name: ColdProgram(name, os.path.realpath(path), device, watcher, size, env)
                    for name, path in paths.items()}
        samples = run_rounds(programs, arguments.rounds, watcher, size, env, measure_cold)
        instructions = {}
        if not arguments.no_instructions:
            folder = cleanup.enter_context(tempfile.TemporaryDirectory())
            for name, path in paths.items():
                profile = profile_start(name, os.path.realpath(path), folder, watcher, size, env)
                instructions[name] = total_instructions(profile)
    print_table(programs, samples, instructions)


if __name__ == "__main__":
    main()
