#!/usr/bin/python3
"""Opens the rules window and the scratchpad of a running quiz through the
accessibility bus and checks that all three windows are there, by title.
Used where no X tool can see the windows, as on native Wayland.

    tests/desktop/windows_over_atspi.py PID

Exit status: 0 the three windows are open, 1 they are not, 77 when there is
no AT-SPI stack to check with.
"""

import sys
import time

TITLES = {"Кронталь (2-ая, 8-ая и 16-ая)",
          "Перевод чисел из 2-ой системы счисления в 8-ую, 16-ую и обратно",
          "Черновик для вычислений"}
BUTTONS = ("Правила", "Черновик")
WAIT_SECONDS = 15


def main():
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
    except (ImportError, ValueError) as error:
        print(f"skip: no AT-SPI bindings: {error}")
        return 77
    pid = int(sys.argv[1])

    def application():
        root = Atspi.get_desktop(0)
        for index in range(root.get_child_count()):
            app = root.get_child_at_index(index)
            try:
                if app is not None and app.get_process_id() == pid and app.get_child_count() > 0:
                    return app
            except Exception:  # an application that went away meanwhile
                continue
        return None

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

    deadline = time.monotonic() + WAIT_SECONDS
    app = application()
    while app is None and time.monotonic() < deadline:
        time.sleep(0.2)
        app = application()
    if app is None:
        print("FAILED: the program is not on the accessibility bus")
        return 1
    for name in BUTTONS:
        pressed = button(app, name)
        if pressed is None:
            print(f"FAILED: no button {name!r}")
            return 1
        pressed.do_action(0)
    while titles(app) != TITLES and time.monotonic() < deadline:
        time.sleep(0.2)
    print(f"windows: {sorted(titles(app))}")
    return 0 if titles(app) == TITLES else 1


if __name__ == "__main__":
    sys.exit(main())
