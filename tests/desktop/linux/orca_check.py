#!/usr/bin/python3
"""Takes a whole test with the real Orca listening, by keyboard (questions 6
to 59 through the buttons' accessible actions, which is quicker), and checks from Orca's own record of its speech that a blind pupil hears it: each
question with its hint line, digit by digit, each verdict with the error
count, the notice, the last question as the last, the grade, what "Выход"
does in each state, the pupil's own answer read back whole, the situation on
"where am I", and a flat review of the window without doubled words. The
program starts before Orca, and Orca restarts during the test. A second, short
run hears Orca in a Russian locale.

    tests/desktop/lib/run_with_display.sh /usr/bin/python3 tests/desktop/linux/orca_check.py PATH-TO-KRONTHAL

It needs the private display and session bus that run_with_display.sh makes.
Orca runs with a private home: its settings, and speech-dispatcher's, which
speaks Russian into libao's null sink, since there is no sound card to speak
on and without a sink speech-dispatcher stops after two utterances. Orca
writes what it speaks to its debug output as lines "SPEECH OUTPUT: '...'".
The keys go in with xdotool, to the window openbox has given the focus; the
questions come in random order, so the right answer is worked out from what
Orca said. The steps checked on the way are in orca_moves.py; openbox, Orca
and the program are run by orca_run.py.

Exit status: 0 when every check holds, 1 when one fails, 77 when Orca,
speech-dispatcher, xdotool, openbox or localedef is missing.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# What the checks share is in lib/.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from desktop_check import CheckFailed, log, skip
from orca_moves import (ANSWER_FOCUSED, CHECK_FOCUSED, EXIT_FOCUSED, NEXT_FOCUSED, OK_FOCUSED,
                        PRESS_CHECK, RIGHT, START_FOCUSED, WRONG, announcement_parts,
                        answer_read_back_whole, check_answer, exit_described, flat_review,
                        question_heard, rules_described, take_a_question, where_am_i)
from orca_run import Buttons, OrcaSession, Pupil
from orca_speech import said
from program_texts import FIRST_GRADED_QUESTION, FORM1, QUESTIONS, QUIZ, situation_start

TOTAL_SECONDS = 330

KEYBOARD_QUESTIONS = FIRST_GRADED_QUESTION
LAST_QUESTION = QUESTIONS


def take_the_test(session, speech, pupil, program):
    """The questions up to the first graded one by keyboard, Orca restarted
    after the first, then on to the last question and the grade."""
    speech.wait_for(lambda u: u == START_FOCUSED, 0, "that 'Начать тест' has the focus", 30)
    errors = 0
    questions = []
    reviewed = range(0)
    for number in range(1, KEYBOARD_QUESTIONS + 1):
        # The start button hides itself and the toolkit gives the focus to
        # "Проверить"; "Следующий вопрос" keeps it.
        question, right = take_a_question(speech, number, pupil.key("space"))
        questions.append(question)
        if number == 1:
            # "Следующий вопрос" before a check is refused with a notice.
            pupil.tab_to(EXIT_FOCUSED, NEXT_FOCUSED)
            speech.cursor = pupil.key("space", OK_FOCUSED)
            speech.expect(PRESS_CHECK, "the notice")
            pupil.key("space", NEXT_FOCUSED)
            answer = answer_read_back_whole(speech, pupil, right)
            where_am_i(speech, pupil, number)
        else:
            if number == 2:
                # The verdict is empty now, and must not be read.
                reviewed = flat_review(speech, pupil)
                rules_described(speech, pupil)
            pupil.tab_to(ANSWER_FOCUSED)
            pupil.type(right)
            answer = right
        errors += answer != right
        check_answer(speech, pupil, answer, right, errors)
        speech.settle()
        if number == 1:
            pressed = pupil.key("space")
            speech.settle()
            spoken = [u for u in speech.heard[pressed:] if u.strip() != "space"]
            if spoken:
                raise CheckFailed(f"Orca said {spoken} for a second check")
            log("ok", "heard nothing but the key for a second check")
            exit_described(speech, pupil, FORM1["exitWithoutGrade"],
                           f"before question {FIRST_GRADED_QUESTION}")
            pupil.tab_to(NEXT_FOCUSED)
            session.restart_orca()
            pupil.tab_to(EXIT_FOCUSED, backwards=True)
        elif number == KEYBOARD_QUESTIONS:
            exit_described(speech, pupil, FORM1["exitSpoken"].description, "during the test")
        else:
            pupil.tab_to(EXIT_FOCUSED)
        pupil.tab_to(NEXT_FOCUSED)
    # A review reads the window again on purpose.
    heard_once_each([u for i, u in enumerate(speech.heard) if i not in reviewed],
                    questions, errors)

    # On to the last question through the buttons' actions: by keyboard each
    # key waits for Orca, and the 55 questions would take minutes.
    number = FORM1["questionNumberSpoken"].description
    verdict = FORM1["verdictSpoken"].description
    buttons = Buttons(program.pid, (FORM1["check"], FORM1["next"]), (number, verdict))
    for position in range(KEYBOARD_QUESTIONS + 1, LAST_QUESTION):
        buttons.press(FORM1["next"], number, lambda shown, n=position: shown == str(n))
        buttons.answer("1")
        buttons.press(FORM1["check"], verdict, bool)
    speech.caught_up(f"from questions {KEYBOARD_QUESTIONS + 1} to {LAST_QUESTION - 1}", 120)
    since = speech.mark()
    buttons.press(FORM1["next"], number, lambda shown: shown == str(LAST_QUESTION))
    speech.wait_for(lambda u: said(u, FORM1["lastQuestion"]) or u.endswith(FORM1["lastQuestion"]),
                    since, f"that question {LAST_QUESTION} is the last", 120)
    log("ok", f"heard that question {LAST_QUESTION} is the last")
    speech.settle()
    pupil.tab_to(ANSWER_FOCUSED)
    pupil.type("1")
    pupil.tab_to(NEXT_FOCUSED, EXIT_FOCUSED, CHECK_FOCUSED, backwards=True)
    pupil.key("space")
    speech.settle()
    pupil.key("Tab", EXIT_FOCUSED)
    speech.cursor = pupil.key("Tab", NEXT_FOCUSED)
    speech.expect(FORM1["nextNone"], "the next button out of sight saying there is none")
    speech.cursor = pupil.key("space")
    speech.expect(FORM1["noMoreQuestions"], "a press of it saying there is none")
    exit_described(speech, pupil, FORM1["exitSpoken"].description, "at the last question",
                   backwards=True)
    graded = speech.cursor = pupil.key("space")
    grade = speech.heard[speech.expect(QUIZ["gradePrefix"].strip(), "the grade", prefix=True)]
    speech.expect(FORM1["afterGrade"], "what the next press of 'Выход' does")
    speech.settle()
    said_as_often(speech.heard[graded:], [(grade, 1), (FORM1["afterGrade"], 1)],
                  "the grade and what the next 'Выход' does were said once each")
    since = pupil.key("KP_Enter")  # where am I: the focused button, described
    speech.wait_for(lambda u: u.rstrip(".").endswith(FORM1["exitClosesProgram"]), since,
                    "'Выход' described after the grade")
    log("ok", "heard 'Выход' described after the grade")
    pupil.key("space")
    try:
        status = program.wait(15)
    except subprocess.TimeoutExpired:
        raise CheckFailed("the program did not end at the second 'Выход'") from None
    if status != 0:
        raise CheckFailed(f"the program ended with status {status}")
    log("ok", "the program ended at the second 'Выход'")


def heard_once_each(heard, questions, errors):
    """Every question, verdict and count of the keyboard part was said as
    often as it happened."""
    right = len(questions) - errors
    counts = [(q, 1) for q in questions]
    # The one wrong answer comes first, so every check ends with one error.
    counts += [(RIGHT, right), (WRONG, errors), (f"Ошибок: {errors}", right + errors)]
    counts += [(PRESS_CHECK, 1)]
    said_as_often(heard, counts, "each question, verdict and count was said once each")


def said_as_often(heard, counts, what):
    """Each (text, times) of the counts said that many times in what was
    heard: an older Orca (3.38) said each announcement twice, and a line of
    it twice inside each."""
    wrong = []
    for text, expected in counts:
        times = sum(1 for u in heard if said(u, text))
        if times != expected:
            wrong.append(f"{text!r} {times} times, expected {expected}")
    if wrong:
        raise CheckFailed("Orca said " + "; ".join(wrong))
    log("ok", what)


def in_russian(session, speech, pupil):
    """Orca in a Russian locale: its own words Russian, the question heard,
    and "where am I" in the answer box."""
    speech.wait_for(lambda u: u.startswith(FORM1["start"]), 0, "the start button", 30)
    question_heard(speech, pupil.key("space"), 1)
    for _ in range(3):
        pupil.key("Tab")
    speech.settle()
    since = pupil.key("KP_Enter")
    speech.wait_for(lambda u: u.startswith(situation_start(1)), since, "'where am I'")
    log("ok", "Orca in Russian: " + " | ".join(speech.heard))


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} PATH-TO-KRONTHAL", file=sys.stderr)
        return 2
    program_path = sys.argv[1]
    for tool, package in (("orca", "orca"), ("speech-dispatcher", "speech-dispatcher"),
                          ("xdotool", "xdotool"), ("openbox", "openbox"), ("xprop", "x11-utils"),
                          ("localedef", "libc-bin")):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed (package {package}; bash tools/install-deps.sh)")
    for needed, package in (("/etc/speech-dispatcher/speechd.conf", "speech-dispatcher"),
                            ("/usr/share/i18n/locales/ru_RU", "locales")):
        if not os.path.exists(needed):
            skip(f"{needed} is missing (package {package}; bash tools/install-deps.sh)")
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        skip("no private display and session bus; run through tests/desktop/lib/run_with_display.sh")

    # Waits end at the deadline; the alarm is there for anything that hangs.
    def out_of_time(*_):
        raise CheckFailed(f"the whole check took over {TOTAL_SECONDS} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(TOTAL_SECONDS + 15)
    deadline = time.monotonic() + TOTAL_SECONDS
    root = tempfile.mkdtemp(prefix="orca_check.")
    failed = None
    session = None
    try:
        # The program first, as for a pupil who turns speech on later.
        session = OrcaSession(root, "c", deadline, announcement_parts)
        program = session.start_program(program_path)
        session.start_orca()
        take_the_test(session, session.speech, Pupil(session.speech), program)
        session.close()
        session = OrcaSession(root, "ru", deadline, announcement_parts)
        session.start_orca()
        session.start_program(program_path)
        in_russian(session, session.speech, Pupil(session.speech))
    except CheckFailed as failure:
        failed = str(failure)
    except (OSError, subprocess.CalledProcessError) as error:
        failed = f"could not run a tool: {error}"
    finally:
        signal.alarm(0)
        if session is not None:
            session.close()

    if failed:
        if session is not None:
            session.print_output()
        print(f"--- Orca's debug files: {root} (kept) ---")
        # Last, where a shortened log still shows it.
        log("FAIL", failed)
        return 1
    shutil.rmtree(root, ignore_errors=True)
    log("PASSED", "Orca spoke the whole test")
    return 0


if __name__ == "__main__":
    sys.exit(main())
