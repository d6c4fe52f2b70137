"""What the Python checks that drive the built program from outside share:
their report lines, how they skip, fail and end, finding the program on the
accessibility bus, and the window manager.

    from desktop_check import CheckFailed, applications_of, log, skip
    log("ok", "the window opened")          # "ok     the window opened"
    skip("no X display")                    # reports it and exits with 77
    apps = applications_of(program.pid)     # its applications on the bus
    window_manager_command("openbox")       # its command line, from its table
    window_manager_running()                # whether one manages the display
    verdict(2, output, "it works")          # 1, after the program's output
    GrowingFile(path).new_lines()           # the whole lines another program wrote since
"""

import os
import subprocess
import sys
import time

SKIPPED = 77


class CheckFailed(Exception):
    pass


def log(kind, text):
    print(f"{kind:6} {text}", flush=True)


def skip(reason):
    log("skip", reason)
    sys.exit(SKIPPED)


def verdict(failures, output, passed):
    """The check's exit status, reported; after a failure the program's
    output first, from the file it was written to (opened for reading too),
    if there is one."""
    if not failures:
        log("PASSED", passed)
        return 0
    if output is not None:
        output.seek(0)
        text = output.read().decode("utf-8", "replace").strip()
        if text:
            print("--- the program's output ---\n" + text)
    log("FAILED", f"{failures} check(s) failed")
    return 1


class GrowingFile:
    """A file that another program writes while the check runs, read a whole
    line at a time: a line still being written, or a letter of it, waits for
    the line's end."""

    def __init__(self, path):
        self.path = path
        self._read_up_to = 0

    def new_lines(self):
        """The lines written whole since the last call."""
        try:
            with open(self.path, "rb") as file:
                file.seek(self._read_up_to)
                data = file.read()
        except FileNotFoundError:
            return []
        whole = data[:data.rfind(b"\n") + 1]
        self._read_up_to += len(whole)
        return whole.decode("utf-8", "replace").splitlines()


def atspi():
    """The AT-SPI bindings, or a skip."""
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
    except (ImportError, ValueError) as error:
        skip(f"no AT-SPI bindings ({error}); install python3-gi and gir1.2-atspi-2.0")
    return Atspi


def applications_of(pid):
    """The program's applications on the accessibility bus, found by its
    process id; one that goes away meanwhile is left out."""
    desktop = atspi().get_desktop(0)
    found = []
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        try:
            if app is not None and app.get_process_id() == pid:
                found.append(app)
        except Exception:  # GLib.GError of an application that has gone
            continue
    return found


def wait_for(find, seconds, pause=0.2):
    """What find() returns once it is something, or None after the time."""
    deadline = time.monotonic() + seconds
    while True:
        found = find()
        if found or time.monotonic() >= deadline:
            return found
        time.sleep(pause)


def window_manager_command(name):
    """A window manager's command line, as its table in window_managers/ has
    it for the shell checks (window_manager.sh reads it)."""
    here = os.path.dirname(os.path.abspath(__file__))
    script = ('source "$1/window_manager.sh" && describe_window_manager "$2" && '
              'printf "%s\\0" "${wm_command[@]}"')
    words = subprocess.run(["bash", "-c", script, "bash", here, name], capture_output=True,
                           check=True).stdout.decode()
    return words.split("\0")[:-1]


def window_manager_running():
    """Whether a window manager manages the display: it names its check window."""
    probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                           text=True)
    return "window id" in probe.stdout
