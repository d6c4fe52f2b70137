#!/usr/bin/python3
"""Takes the quiz through a short test the way a screen reader user does.

    tests/desktop/lib/run_with_display.sh /usr/bin/python3 tests/desktop/linux/atspi_check.py PATH-TO-KRONTHAL

Everything goes through the AT-SPI bus, as Orca's would: the program is found
by its window titles, its buttons are pressed through their actions, answers
are typed through the text box's editable text, and what a pupil must hear is
read from the accessible names and from the name-change events the program
sends. The program is never touched directly.

Exit status: 0 when every check holds, 1 when one fails, 77 when there is no
AT-SPI stack to check with (no pyatspi, no session bus, no accessibility bus).
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

# What the checks share is in lib/.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from desktop_check import CheckFailed, applications_of, atspi, log, skip, verdict
from program_texts import FIRST_GRADED_QUESTION, FORM1, QUIZ, TITLES
from question_solver import (CAPITAL_DIGITS_HINT, KEEP_ZEROS_HINT, convert, expected_hint,
                             parse_question, wrong_answer)

TOTAL_SECONDS = 60
WAIT_SECONDS = 10

MAIN_TITLE = TITLES["main"]
NOTICE_TITLE = TITLES["notice"]
PRESS_CHECK = QUIZ["pressCheck"]

START, CHECK, NEXT, EXIT, RULES, SCRATCHPAD = (
    FORM1[name] for name in ("start", "check", "next", "exit", "rules", "scratchpad"))
OK = "OK"

ANSWER_NAME = FORM1["answerSpoken"].name
QUESTION_DESCRIPTION = FORM1["questionSpoken"].description
VERDICT_DESCRIPTION = FORM1["verdictSpoken"].description
ERRORS_DESCRIPTION = FORM1["errorCountSpoken"].description

NO_VERDICT = ""  # an empty verdict is nameless
RIGHT = QUIZ["right"]
WRONG = QUIZ["wrong"]
QUESTIONS_ANSWERED = FIRST_GRADED_QUESTION  # enough for a grade

Atspi = atspi()
try:
    from gi.repository import Gio, GLib
    import pyatspi
except ImportError as error:
    skip(f"pyatspi cannot be loaded ({error}); install python3-pyatspi and run with /usr/bin/python3")


class OutOfTime(Exception):
    pass


# ---------------------------------------------------------------------------
# The AT-SPI side.

class ScreenReader:
    def __init__(self, deadline):
        self.deadline = deadline
        self.failures = 0
        self.heard = []  # (source, new name), in the order they came
        self.consumed = 0
        pyatspi.Registry.registerEventListener(
            self._on_name_change, "object:property-change:accessible-name")

    def close(self):
        pyatspi.Registry.deregisterEventListener(
            self._on_name_change, "object:property-change:accessible-name")

    def _on_name_change(self, event):
        # Qt 6.4 sends the object itself rather than its new name with the
        # event, so the name is read back at once, as a screen reader does.
        name = event.any_data if isinstance(event.any_data, str) else event.source.name
        self.heard.append((event.source, name))

    # -- checks ------------------------------------------------------------

    def check(self, holds, what):
        if holds:
            log("ok", what)
        else:
            log("FAIL", what)
            self.failures += 1
        return holds

    # -- the event loop ----------------------------------------------------

    def pump(self, seconds=0.0, until=None):
        """Dispatches what the bus delivers until the condition holds or the
        time runs out; says whether the condition held."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while True:
            if time.monotonic() > self.deadline:
                raise OutOfTime()
            while context.pending():
                context.iteration(False)
            if until is not None and until():
                return True
            if time.monotonic() >= deadline:
                return until is None
            time.sleep(0.02)

    def wait_for(self, find, what, seconds=WAIT_SECONDS):
        found = []

        def look():
            result = find()
            if result is not None:
                found.append(result)
                return True
            return False

        if not self.pump(seconds, look):
            raise CheckFailed(f"not found within {seconds} s: {what}")
        return found[0]

    # -- reading the tree --------------------------------------------------

    @staticmethod
    def fresh(accessible):
        accessible.clearCache()
        return accessible

    @staticmethod
    def name(accessible):
        return ScreenReader.fresh(accessible).name or ""

    @staticmethod
    def showing(accessible):
        return ScreenReader.fresh(accessible).getState().contains(pyatspi.STATE_SHOWING)

    @staticmethod
    def descendants(root):
        stack = [root]
        while stack:
            node = stack.pop()
            yield node
            count = node.childCount
            stack.extend(c for c in (node.getChildAtIndex(i) for i in reversed(range(count)))
                         if c is not None)

    @staticmethod
    def editable(accessible):
        try:
            accessible.queryEditableText()
        except NotImplementedError:
            return False
        return True

    def find_in(self, root, what, test):
        """The first of root's descendants that passes the test; a window
        still filling up is given time."""

        def first():
            self.fresh(root)
            for node in self.descendants(root):
                try:
                    if test(node):
                        return node
                except (GLib.GError, NotImplementedError):
                    continue
            return None

        return self.wait_for(first, f"{what} in {root.name!r}")

    def button(self, window, name):
        return self.find_in(window, f"the button {name!r}",
                            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name)

    def window_of(self, app, title):
        """The application's top-level window of that title, if it is open."""
        for window in self.fresh(app):
            if window is not None and window.name == title:
                return window
        return None

    # -- acting ------------------------------------------------------------

    def press(self, button):
        name = button.name
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        index = next((i for i, n in enumerate(names) if n.lower() in ("press", "click")), None)
        if index is None:
            raise CheckFailed(f"button {name!r} has no press action, only {names}")
        if not action.doAction(index):
            raise CheckFailed(f"button {name!r} refused its {names[index]!r} action")
        log("did", f"pressed {name!r}")

    def type_into(self, box, text):
        if not box.queryEditableText().setTextContents(text):
            raise CheckFailed(f"the answer box refused the text {text!r}")
        log("did", f"typed {text!r} into {box.name!r}")
        self.pump(0.1)
        self.check(self.fresh(box).queryText().getText(0, -1) == text,
                   f"the answer box holds {text!r}")

    # -- hearing -----------------------------------------------------------

    def mark(self):
        self.consumed = len(self.heard)

    def hear(self, source, what, expected, described=None, seconds=WAIT_SECONDS):
        """Waits for a name change of that label since the last mark and
        checks the new name; returns it. `expected` is the name, or a test
        `described` in words."""
        test = expected if callable(expected) else (lambda name: name == expected)

        def arrived():
            return [name for src, name in self.heard[self.consumed:] if src == source]

        self.pump(seconds, lambda: any(test(n) for n in arrived()))
        names = arrived()
        if not names:
            self.check(False, f"heard a new name of the {what}")
            return None
        last = names[-1]
        for name in names:
            log("heard", f"{what}: {name!r}")
        shown = described or repr(expected)
        current = self.name(source)
        self.check(test(last) and current == last,
                   f"the {what} was heard to change to {shown}"
                   + ("" if current == last else f", yet it reads {current!r}"))
        return last


# ---------------------------------------------------------------------------

def require_bus():
    """The session bus and the accessibility bus on it, or a skip."""
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        skip("no D-Bus session bus; run through tests/desktop/lib/run_with_display.sh")
    if not os.environ.get("DISPLAY"):
        skip("no X display; run through tests/desktop/lib/run_with_display.sh")
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                  None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                                  WAIT_SECONDS * 1000, None)
    except GLib.GError as error:
        skip(f"no accessibility bus (is at-spi2-core installed?): {error.message}")
    log("bus", f"accessibility bus at {reply.unpack()[0]}")
    Atspi.set_timeout(5000, 15000)


def find_program(reader, pid):
    def ours():
        return next((app for app in applications_of(pid) if reader.window_of(app, MAIN_TITLE)),
                    None)

    app = reader.wait_for(ours, f"the program with a window titled {MAIN_TITLE!r}", 20)
    window = reader.window_of(app, MAIN_TITLE)
    log("found", f"application {app.name!r} (pid {pid}), window {MAIN_TITLE!r}, "
                 f"role {window.getRoleName()!r}")
    return app


def take_the_test(reader, app, program):
    window = reader.window_of(app, MAIN_TITLE)

    labels = [n for n in reader.descendants(reader.fresh(window))
              if n.getRole() == pyatspi.ROLE_LABEL]

    def label(test, what):
        found = next((n for n in labels if test(n)), None)
        if found is None:
            raise CheckFailed(f"no label for the {what}")
        return found

    question = label(lambda n: n.description == QUESTION_DESCRIPTION, "question")
    verdict = label(lambda n: n.description == VERDICT_DESCRIPTION, "verdict")
    errors = label(lambda n: n.description == ERRORS_DESCRIPTION, "error count")
    hints = {text: label(lambda n, t=text: n.name == t, "hint " + repr(text))
             for text in (CAPITAL_DIGITS_HINT, KEEP_ZEROS_HINT)}
    answer = reader.find_in(window, f"the text box {ANSWER_NAME!r}",
                            lambda n: n.name == ANSWER_NAME and reader.editable(n))
    start, check, next_question, exit_button, rules, scratchpad = (
        reader.button(window, name) for name in (START, CHECK, NEXT, EXIT, RULES, SCRATCHPAD))
    reader.check(reader.fresh(answer).getState().contains(pyatspi.STATE_EDITABLE),
                 f"the text box {ANSWER_NAME!r} is editable")

    # The rules and the scratchpad open as windows of their own.
    for button, title in ((rules, TITLES["rules"]), (scratchpad, TITLES["scratchpad"])):
        reader.press(button)
        opened = reader.wait_for(lambda t=title: reader.window_of(app, t), f"the window {title!r}")
        log("found", f"window {title!r}, role {opened.getRoleName()!r}")
        reader.check(reader.showing(opened), f"the window {title!r} is showing")
    pad = reader.window_of(app, TITLES["scratchpad"])
    note = reader.find_in(pad, "a text box", reader.editable)
    written = "1101 = 15"
    reader.check(note.queryEditableText().setTextContents(written)
                 and reader.fresh(note).queryText().getText(0, -1) == written,
                 f"the scratchpad takes the typed text {written!r}")

    wrong_answers = 0
    for number in range(1, QUESTIONS_ANSWERED + 1):
        reader.mark()
        reader.press(start if number == 1 else next_question)
        text = reader.hear(question, "question label", lambda n: n.startswith("Переведите "),
                           "a question 'Переведите …'")
        if text is None:
            raise CheckFailed("no question was heard")
        if number > 1:
            reader.hear(verdict, "verdict", NO_VERDICT)
        parsed = parse_question(text)
        if parsed is None:
            raise CheckFailed(f"the question label does not read as a question: {text!r}")
        source, numeral, target = parsed
        right = convert(source, numeral, target)
        hint = expected_hint(source, numeral, target)
        for hint_text, hint_label in hints.items():
            reader.check(reader.showing(hint_label) == (hint_text == hint),
                         f"the hint {hint_text!r} is {'shown' if hint_text == hint else 'hidden'}")

        if number == 1:
            # Going on before checking brings up a modal notice.
            reader.press(next_question)
            notice = reader.wait_for(lambda: reader.window_of(app, NOTICE_TITLE),
                                     f"the notice {NOTICE_TITLE!r}")
            log("found", f"notice {NOTICE_TITLE!r}, role {notice.getRoleName()!r}")
            prompt = reader.find_in(notice, "the notice's text",
                                    lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name)
            log("heard", f"notice text: {prompt.name!r}")
            reader.check(prompt.name == PRESS_CHECK, f"the notice says {PRESS_CHECK!r}")
            reader.press(reader.button(notice, OK))
            reader.wait_for(lambda: None if reader.window_of(app, NOTICE_TITLE) else True,
                            "the notice closing")
            log("found", "the notice closed")
            reader.check(reader.name(question) == text, "the question stayed the same")

        typed = right if number > 1 else wrong_answer(right)
        reader.mark()
        reader.type_into(answer, typed)
        reader.press(check)
        if typed == right:
            reader.hear(verdict, "verdict", RIGHT)
        else:
            wrong_answers += 1
            reader.hear(verdict, "verdict", WRONG)
            reader.hear(errors, "error count", str(wrong_answers))
        reader.check(reader.name(errors) == str(wrong_answers),
                     f"the error count reads {wrong_answers}")

    # 4 right answers of 5 give 80 %, a 4.
    reader.mark()
    reader.press(exit_button)
    reader.hear(question, "question label", QUIZ["gradePrefix"] + "4")
    reader.check(not reader.showing(answer), "the answer box is gone with the grade")

    reader.press(exit_button)
    try:
        status = program.wait(WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        reader.check(False, "the program ended after the second 'Выход'")
        return
    reader.check(status == 0, f"the program ended with status {status}, expected 0")


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} PATH-TO-KRONTHAL", file=sys.stderr)
        return 2
    program_path = sys.argv[1]
    if not os.access(program_path, os.X_OK):
        print(f"{program_path} is not an executable program", file=sys.stderr)
        return 2

    require_bus()

    def out_of_time(*_):
        raise OutOfTime()

    # Waits end at the deadline; the alarm is there for a call that hangs.
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(TOTAL_SECONDS + 10)

    reader = ScreenReader(time.monotonic() + TOTAL_SECONDS)
    output = tempfile.TemporaryFile()
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("NO_AT_BRIDGE", None)
    program = subprocess.Popen([program_path], env=environment, stdout=output,
                               stderr=subprocess.STDOUT)
    log("did", f"started {program_path} (pid {program.pid})")
    try:
        app = find_program(reader, program.pid)
        take_the_test(reader, app, program)
    except CheckFailed as failure:
        reader.check(False, str(failure))
    except OutOfTime:
        reader.check(False, f"the whole check took over {TOTAL_SECONDS} s")
    except GLib.GError as error:
        reader.check(False, f"an AT-SPI call failed: {error.message}")
    finally:
        signal.alarm(0)
        if program.poll() is None:
            log("did", "killed the program, which was still running")
            program.kill()
            program.wait()
        reader.close()

    return verdict(reader.failures, output, "a screen reader can take the test")


if __name__ == "__main__":
    sys.exit(main())
