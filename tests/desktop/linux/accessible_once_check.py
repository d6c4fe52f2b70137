#!/usr/bin/python3
"""Checks that the quiz shows up once on the accessibility bus, as one
application with its window, whatever desktop the session says it is.

    XDG_CURRENT_DESKTOP=GNOME tests/desktop/lib/run_with_display.sh \\
        /usr/bin/python3 tests/desktop/linux/accessible_once_check.py PATH-TO-KRONTHAL

On GTK desktops Qt loads GTK for its theme, and GTK would put an empty
application of the same name beside the program's own.

Exit status: 0 one application, 1 none or more than one, 2 a wrong call, 77
when there is no AT-SPI stack to check with.
"""

import os
import subprocess
import sys
import time

# What the checks share is in lib/.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from desktop_check import applications_of, atspi, log, skip, wait_for

WAIT_SECONDS = 20
SETTLE_SECONDS = 2


def main():
    if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
        print(f"usage: {sys.argv[0]} PATH-TO-KRONTHAL", file=sys.stderr)
        return 2
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or not os.environ.get("DISPLAY"):
        skip("no session bus or display; run through tests/desktop/lib/run_with_display.sh")
    atspi()

    desktop = os.environ.get("XDG_CURRENT_DESKTOP", "")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    for name in ("QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "NO_AT_BRIDGE"):
        environment.pop(name, None)
    program = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        wait_for(lambda: applications_of(program.pid), WAIT_SECONDS)
        # A second application, if any, comes up soon after the first.
        time.sleep(SETTLE_SECONDS)
        apps = applications_of(program.pid)
        described = [f"{app.get_name()!r} with {app.get_child_count()} window(s)" for app in apps]
        log("found", f"XDG_CURRENT_DESKTOP={desktop!r}: {len(apps)} application(s): "
                     f"{', '.join(described)}")
        if len(apps) != 1 or apps[0].get_child_count() < 1:
            log("FAILED", "the program must be one application with its window")
            return 1
        log("PASSED", "one application with its window")
        return 0
    finally:
        program.kill()
        program.wait()


if __name__ == "__main__":
    sys.exit(main())
