#!/usr/bin/python3
"""Opens the rules window and the scratchpad of a running quiz through the
accessibility bus and checks that all three windows are there, by title.
Used where no X tool can see the windows, as on native Wayland.

    tests/desktop/lib/windows_over_atspi.py PID

Exit status: 0 the three windows are open, 1 they are not, 77 when there is
no AT-SPI stack to check with.
"""

import sys
import time

from desktop_check import applications_of, atspi, log, wait_for
from program_texts import FORM1, TITLES

WINDOWS = {TITLES["main"], TITLES["rules"], TITLES["scratchpad"]}
BUTTONS = (FORM1["rules"], FORM1["scratchpad"])
WAIT_SECONDS = 15


def main():
    Atspi = atspi()
    pid = int(sys.argv[1])
    deadline = time.monotonic() + WAIT_SECONDS

    def application():
        return next((app for app in applications_of(pid) if app.get_child_count() > 0), None)

    def titles(app):
        return {app.get_child_at_index(i).get_name() for i in range(app.get_child_count())}

    def button(node, name):
        if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == name:
            return node
        for index in range(node.get_child_count()):
            found = button(node.get_child_at_index(index), name)
            if found is not None:
                return found
        return None

    app = wait_for(application, WAIT_SECONDS)
    if app is None:
        log("FAILED", "the program is not on the accessibility bus")
        return 1
    for name in BUTTONS:
        pressed = button(app, name)
        if pressed is None:
            log("FAILED", f"no button {name!r}")
            return 1
        pressed.do_action(0)
    wait_for(lambda: titles(app) == WINDOWS, max(0.0, deadline - time.monotonic()))
    log("found", f"windows: {sorted(titles(app))}")
    return 0 if titles(app) == WINDOWS else 1


if __name__ == "__main__":
    sys.exit(main())
