#!/usr/bin/python3
"""Takes a short test with the real Orca listening, by keyboard only, and
checks from Orca's own record of its speech that a blind pupil hears the
test: each question with its hint line, each verdict with the error count,
the notice and the grade, at once and once each.

    tests/desktop/run-with-display.sh /usr/bin/python3 tests/desktop/orca_check.py PATH-TO-KRONTHAL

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
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from orca_speech import (ORCA, WAIT_SECONDS, CheckFailed, DebugTerminal, Speech, log,
                         private_home, said)
from question_solver import convert, expected_hint, parse_question, wrong_answer

SKIPPED = 77
TOTAL_SECONDS = 150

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


def skip(reason):
    log("skip", reason)
    sys.exit(SKIPPED)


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
        if number == 1:
            # A second check does not count, and nothing is said of it.
            pressed = pupil.key("space")
            speech.settle()
            spoken = [u for u in speech.heard[pressed:] if u.strip() != "space"]
            if spoken:
                raise CheckFailed(f"Orca said {spoken} for a second check")
            log("ok", "heard nothing but the key for a second check")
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
        skip("no private display and session bus; run through tests/desktop/run-with-display.sh")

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
