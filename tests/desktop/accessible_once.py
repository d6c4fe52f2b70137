#!/usr/bin/python3
"""Checks that the quiz shows up once on the accessibility bus, as one
application with its window, whatever desktop the session says it is.

    XDG_CURRENT_DESKTOP=GNOME tests/desktop/run-with-display.sh \\
        /usr/bin/python3 tests/desktop/accessible_once.py PATH-TO-KRONTHAL

On GTK desktops Qt loads GTK for its theme, and GTK would put an empty
application of the same name beside the program's own.

Exit status: 0 one application, 1 none or more than one, 2 a wrong call, 77
when there is no AT-SPI stack to check with.
"""

import os
import subprocess
import sys
import time

SKIPPED = 77
WAIT_SECONDS = 20
SETTLE_SECONDS = 2


def main():
    if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
        print(f"usage: {sys.argv[0]} PATH-TO-KRONTHAL", file=sys.stderr)
        return 2
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or not os.environ.get("DISPLAY"):
        print("skip: no session bus or display; run through tests/desktop/run-with-display.sh")
        return SKIPPED
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
    except (ImportError, ValueError) as error:
        print(f"skip: no AT-SPI bindings: {error}")
        return SKIPPED

    desktop = os.environ.get("XDG_CURRENT_DESKTOP", "")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    for name in ("QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "NO_AT_BRIDGE"):
        environment.pop(name, None)
    program = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        def ours():
            found = []
            root = Atspi.get_desktop(0)
            for index in range(root.get_child_count()):
                app = root.get_child_at_index(index)
                try:
                    if app is not None and app.get_process_id() == program.pid:
                        found.append(app)
                except Exception:  # an application that went away meanwhile
                    continue
            return found

        deadline = time.monotonic() + WAIT_SECONDS
        while not ours() and time.monotonic() < deadline:
            time.sleep(0.2)
        # A second application, if any, comes up soon after the first.
        time.sleep(SETTLE_SECONDS)
        apps = ours()
        described = [f"{app.get_name()!r} with {app.get_child_count()} window(s)" for app in apps]
        print(f"XDG_CURRENT_DESKTOP={desktop!r}: {len(apps)} application(s): {', '.join(described)}")
        if len(apps) != 1 or apps[0].get_child_count() < 1:
            print("FAILED: the program must be one application with its window")
            return 1
        print("PASSED")
        return 0
    finally:
        program.kill()
        program.wait()


if __name__ == "__main__":
    sys.exit(main())
