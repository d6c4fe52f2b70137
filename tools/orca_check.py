#!/usr/bin/python3
"""Takes a short test with the real Orca listening, by keyboard only, and
checks from Orca's own record of its speech that a blind pupil hears the
test: each question with its hint line, each verdict with the error count,
the notice and the grade, at once and once each.

    tools/run-with-display.sh /usr/bin/python3 tools/orca_check.py PATH-TO-KRONTHAL

It needs the private display and session bus that run-with-display.sh makes.
Orca runs with a private home: its settings, and speech-dispatcher's, which
speaks Russian into libao's null sink, since there is no sound card to speak
on and without a sink speech-dispatcher stops after two utterances. Orca
writes what it speaks to its debug output as lines "SPEECH OUTPUT: '...'".
The keys go in with xdotool, to the window openbox has given the focus; the
questions come in random order, so the right answer is worked out from what
Orca said.

Exit status: 0 when every check holds, 1 when one fails, 77 when Orca,
speech-dispatcher, xdotool or openbox is missing.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

from question_solver import convert, expected_hint, parse_question, wrong_answer

SKIPPED = 77
TOTAL_SECONDS = 150
WAIT_SECONDS = 15
QUIET_SECONDS = 1.5

# What Orca says of the controls when they take the focus (its own words are
# English here: it runs in the C locale).
START_FOCUSED = "Начать тест push button."
CHECK_FOCUSED = "Проверить push button."
EXIT_FOCUSED = "Выход push button."
NEXT_FOCUSED = "Следующий вопрос push button."
ANSWER_FOCUSED = "Ответ text."
OK_FOCUSED = "OK push button."

PRESS_CHECK = "Нажмите кнопку ПРОВЕРИТЬ"
RIGHT = "Правильно"
WRONG = "Ошибка"
GRADE = "Ваша оценка: 4"  # four right answers of five
QUESTIONS = 5

# Orca started as /usr/bin/orca --debug-file=FILE starts it, less the check
# that ends it when another Orca of the same user runs anywhere on the machine
# (found by process name), which would fail two of these runs side by side
# and a developer's own screen reader.
ORCA = """
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w")
from orca import orca
manager = orca.getSettingsManager()
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{'established': \w+\}")


def log(kind, text):
    print(f"{kind:6} {text}", flush=True)


def skip(reason):
    log("skip", reason)
    sys.exit(SKIPPED)


class CheckFailed(Exception):
    pass


def said(utterance, text):
    """Orca ends what it reads with a full stop of its own."""
    return utterance.rstrip(". ") == text.rstrip(". ")


class Speech:
    """What Orca has spoken, read from its debug file as it grows."""

    def __init__(self, path, deadline):
        self.path = path
        self.deadline = deadline
        self.offset = 0
        self.pending = ""
        self.heard = []
        self.cursor = 0  # expectations are met in order, after this index

    def read(self):
        try:
            with open(self.path, "rb") as file:
                file.seek(self.offset)
                data = file.read()
        except FileNotFoundError:
            return
        self.offset += len(data)
        self.pending += data.decode("utf-8", "replace")
        *lines, self.pending = self.pending.split("\n")
        for line in lines:
            match = SPEECH.search(line)
            if match:
                self.heard.append(match[1])
                log("heard", match[1])

    def wait_for(self, test, since, what, seconds=WAIT_SECONDS):
        """The index of the first utterance from `since` on that passes the
        test, waiting for it to be spoken."""
        end = min(time.monotonic() + seconds, self.deadline)
        while True:
            self.read()
            for index in range(since, len(self.heard)):
                if test(self.heard[index]):
                    return index
            if time.monotonic() >= end:
                raise CheckFailed(f"Orca did not say {what} within {seconds} s")
            time.sleep(0.05)

    def expect(self, text, what=None):
        """The next utterance that says the text, after the last one expected."""
        index = self.wait_for(lambda u: said(u, text), self.cursor, what or repr(text))
        self.cursor = index + 1
        log("ok", f"heard {what or repr(text)}")
        return index

    def settle(self):
        """Lets Orca finish what it has to say about the last key."""
        time.sleep(QUIET_SECONDS)
        self.read()

    def mark(self):
        self.read()
        return len(self.heard)


class Pupil:
    """Presses keys and waits for Orca to say where the focus went."""

    def __init__(self, speech):
        self.speech = speech

    def key(self, key, then_focused=None):
        since = self.speech.mark()
        subprocess.run(["xdotool", "key", key], check=True)
        if then_focused:
            self.speech.wait_for(lambda u: u == then_focused, since, repr(then_focused))
        return since

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
        log("did", f"typed {text!r}")

    def tab_to(self, *focus_steps, backwards=False):
        for focused in focus_steps:
            self.key("shift+Tab" if backwards else "Tab", focused)


class DebugTerminal:
    """Somewhere for Orca to write its debug output line by line: Orca buffers
    a debug file in blocks, which would hold back the last things it said,
    but writes to a terminal a line at a time. What comes out is copied to a
    file as it comes."""

    def __init__(self, copy_path):
        self.master, slave = os.openpty()
        tty.setraw(slave)  # no carriage returns added to the lines
        self.path = os.ttyname(slave)
        self.slave = slave
        self.copy = open(copy_path, "wb")
        self.thread = threading.Thread(target=self._drain, daemon=True)
        self.thread.start()

    def _drain(self):
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:  # every writer has gone
                break
            if not data:
                break
            self.copy.write(data)
            self.copy.flush()

    def close(self):
        os.close(self.slave)
        self.thread.join(2)
        os.close(self.master)
        self.copy.close()


def private_home(root):
    """A home in which speech-dispatcher speaks Russian into libao's null sink."""
    home = os.path.join(root, "home")
    speechd = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(speechd)
    with open("/etc/speech-dispatcher/speechd.conf", encoding="utf-8") as system:
        config = system.read()
    with open(os.path.join(speechd, "speechd.conf"), "w", encoding="utf-8") as own:
        own.write(config + '\nAudioOutputMethod "libao"\nDefaultLanguage "ru"\n')
    with open(os.path.join(home, ".libao"), "w", encoding="utf-8") as libao:
        libao.write("default_driver=null\n")
    return home


def start(command, environment, output, name=None):
    log("did", "started " + (name or " ".join(command)))
    return subprocess.Popen(command, env=environment, stdout=output, stderr=subprocess.STDOUT,
                            stdin=subprocess.DEVNULL)


def wait_for_window_manager(deadline):
    while time.monotonic() < deadline:
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                               capture_output=True, text=True)
        if "window id" in probe.stdout:
            return
        time.sleep(0.05)
    raise CheckFailed("openbox did not start")


def take_the_test(speech, pupil, program):
    speech.wait_for(lambda u: u == START_FOCUSED, 0, "that 'Начать тест' has the focus")
    expected_right = 0
    errors = 0
    questions = []
    for number in range(1, QUESTIONS + 1):
        # The start button hides itself and the toolkit gives the focus to
        # "Проверить"; "Следующий вопрос" keeps it.
        pressed = pupil.key("space")
        speech.cursor = max(speech.cursor, pressed)
        index = speech.wait_for(lambda u: parse_question(u.rstrip(".")) is not None, pressed,
                                f"question {number}")
        question = speech.heard[index].rstrip(".")
        speech.expect(question, f"question {number}: {question!r}")
        questions.append(question)
        source, numeral, target = parse_question(question)
        hint = expected_hint(source, numeral, target)
        if hint:
            speech.expect(hint, f"its hint line {hint!r}")
        right = convert(source, numeral, target)

        if number == 1:
            # "Проверить" has the focus; "Следующий вопрос" before a check is
            # refused with a notice.
            pupil.tab_to(EXIT_FOCUSED, NEXT_FOCUSED)
            speech.cursor = pupil.key("space", OK_FOCUSED)
            speech.expect(PRESS_CHECK, "the notice")
            pupil.key("space", NEXT_FOCUSED)

        pupil.tab_to(ANSWER_FOCUSED)
        answer = right if number > 1 else wrong_answer(right)
        pupil.type(answer)
        pupil.tab_to(NEXT_FOCUSED, EXIT_FOCUSED, CHECK_FOCUSED, backwards=True)
        pressed = pupil.key("space")
        speech.cursor = pressed
        if answer == right:
            expected_right += 1
            speech.expect(RIGHT, "the verdict 'Правильно'")
        else:
            errors += 1
            speech.expect(WRONG, "the verdict 'Ошибка'")
        speech.expect(f"Ошибок: {errors}", f"the error count 'Ошибок: {errors}'")
        speech.settle()
        if answer != right and any(said(u, RIGHT) for u in speech.heard[pressed:]):
            raise CheckFailed("Orca said 'Правильно' for a wrong answer")
        if number < QUESTIONS:
            pupil.tab_to(EXIT_FOCUSED, NEXT_FOCUSED)

    pupil.tab_to(EXIT_FOCUSED)
    speech.cursor = pupil.key("space")
    speech.expect(GRADE, "the grade")
    speech.settle()

    pupil.key("space")
    try:
        status = program.wait(WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        raise CheckFailed("the program did not end at the second 'Выход'") from None
    if status != 0:
        raise CheckFailed(f"the program ended with status {status}")
    log("ok", "the program ended at the second 'Выход'")
    return questions, expected_right, errors


def heard_once_each(speech, questions, right, errors):
    """Every question, verdict and grade was said as often as it happened."""
    counts = [(q, 1) for q in questions]
    # The one wrong answer comes first, so every check ends with one error.
    counts += [(RIGHT, right), (WRONG, errors), (f"Ошибок: {errors}", right + errors)]
    counts += [(GRADE, 1), (PRESS_CHECK, 1)]
    wrong = []
    for text, expected in counts:
        times = sum(1 for u in speech.heard if said(u, text))
        if times != expected:
            wrong.append(f"{text!r} {times} times, expected {expected}")
    if wrong:
        raise CheckFailed("Orca said " + "; ".join(wrong))
    log("ok", "each question, verdict, count and the grade were said once each")


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} PATH-TO-KRONTHAL", file=sys.stderr)
        return 2
    program_path = sys.argv[1]
    for tool, package in (("orca", "orca"), ("speech-dispatcher", "speech-dispatcher"),
                          ("xdotool", "xdotool"), ("openbox", "openbox"), ("xprop", "x11-utils")):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed (package {package}; bash tools/install-deps.sh)")
    if not os.path.exists("/etc/speech-dispatcher/speechd.conf"):
        skip("speech-dispatcher has no configuration in /etc/speech-dispatcher")
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        skip("no private display and session bus; run through tools/run-with-display.sh")

    # Waits end at the deadline; the alarm is there for anything that hangs.
    def out_of_time(*_):
        raise CheckFailed(f"the whole check took over {TOTAL_SECONDS} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(TOTAL_SECONDS + 15)
    deadline = time.monotonic() + TOTAL_SECONDS

    root = tempfile.mkdtemp(prefix="orca_check.")
    home = private_home(root)
    environment = dict(os.environ, HOME=home, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                       XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                       XDG_CACHE_HOME=os.path.join(home, ".cache"))
    for name in ("QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                 "NO_AT_BRIDGE", "SPEECHD_ADDRESS"):
        environment.pop(name, None)
    debug_file = os.path.join(root, "orca-debug.out")
    terminal = DebugTerminal(debug_file)
    output = open(os.path.join(root, "output.log"), "w+b")
    processes = []
    speech = Speech(debug_file, deadline)
    failed = None
    try:
        processes.append(start(["openbox", "--sm-disable"], environment, output))
        wait_for_window_manager(deadline)
        # Orca first, as in a session where the pupil has it on: the program
        # then finds the screen reader running and turns its bridge on.
        processes.append(start(["/usr/bin/python3", "-c", ORCA, terminal.path],
                               environment, output, "Orca"))
        speech.wait_for(lambda u: u == "Screen reader on.", 0, "that it is on", 30)
        program = start([program_path], dict(environment, QT_QPA_PLATFORM="xcb"), output)
        processes.append(program)
        pupil = Pupil(speech)
        questions, right, errors = take_the_test(speech, pupil, program)
        speech.settle()
        heard_once_each(speech, questions, right, errors)
    except CheckFailed as failure:
        failed = str(failure)
    except (OSError, subprocess.CalledProcessError) as error:
        failed = f"could not run a tool: {error}"
    finally:
        signal.alarm(0)
        for process in reversed(processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        terminal.close()

    if failed:
        log("FAIL", failed)
        output.seek(0)
        text = output.read().decode("utf-8", "replace").strip()
        if text:
            print("--- output of openbox, Orca and the program (last 40 lines) ---")
            print("\n".join(text.splitlines()[-40:]))
        print(f"--- Orca's debug file: {debug_file} (kept) ---")
        return 1
    shutil.rmtree(root, ignore_errors=True)
    log("PASSED", "Orca spoke the whole test")
    return 0


if __name__ == "__main__":
    sys.exit(main())
