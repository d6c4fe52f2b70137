#!/usr/bin/python3
"""Takes a short test of the Windows program under Wine by keys, as a blind
pupil does with a screen reader on Windows, and holds what the program raises
for the screen reader after each press to what Orca says on Linux
(docs/screen-readers.md): the focused control's name and description, the
question and its hint line after "Начать тест" and "Следующий вопрос", the
verdict and the error count after a check that counts and nothing after one
that does not, the notice's text when "Следующий вопрос" or "Выход" is
refused, what "Выход" does in each state, and the grade. A review of the
window after each question and verdict meets no unseen status bar, nothing
wholly outside the window and no text twice.

    tests/desktop/win32/wine_screen_reader_check.py PROGRAM.exe uiautomationcore.dll

It runs itself on a private X display with its own session bus
(lib/run_with_display.sh). KRONTHAL_WIN32_PROBE names the win32 preset's
win32_probe.exe. Wine 8 has no UI Automation client to listen with, and its UI
Automation core tells the program that nobody listens: the win32 preset's
recorder (uia_recorder.cpp, built as uiautomationcore.dll) takes that core's
place in a Wine prefix of the run's own and writes down each event the program
raises, with what a screen reader reads of its element at that moment, and a
review of a window when asked (uia_record.py reads it). The keys go in with
xdotool under openbox; each press is waited for until the program has taken
the key and done all it made it do. The questions come in random order: each
is read from the window's review and worked out.

Exit status: 0 when every check holds, 1 when one fails, 2 for a wrong call,
77 when Wine, Xvfb, dbus-run-session, openbox, xdotool or xprop is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from desktop_check import CheckFailed, log, skip, verdict, wait_for, window_manager_command, \
    window_manager_running
from program_texts import FIRST_GRADED_QUESTION, FORM1, QUIZ, TITLES
from question_solver import wrong_answer
from wine_screen_reader import ScreenReader, WineProgram

TOTAL_SECONDS = 540
WINE = "/usr/lib/wine/wine64"

MAIN_TITLE = TITLES["main"]
CHECK, NEXT, EXIT = FORM1["check"], FORM1["next"], FORM1["exit"]
# The first answer wrong, the others right: 4 right of 5 give 80 %, a 4.
GRADE = QUIZ["gradePrefix"] + "4"


def take_the_test(reader):
    """Questions up to the first graded one, the first answered wrong."""
    pressed = reader.press("space")
    reader.focus_on(pressed, CHECK, FORM1["checkSpoken"].description, '"Начать тест"',
                    every=True)
    shown = reader.question_on_show(pressed, 1, '"Начать тест"')
    reader.focus_on(reader.press("Tab"), EXIT, FORM1["checkFirst"], "Tab before a check")
    reader.focus_on(reader.press("Tab"), NEXT)
    errors = 0
    for number in range(1, FIRST_GRADED_QUESTION + 1):
        errors = answer(reader, number, shown, errors, right=number > 1)
        if number == 1:
            reader.hears_nothing(reader.press("space"), 'a second "Проверить"')
        if number == FIRST_GRADED_QUESTION:
            break
        reader.focus_on(reader.press("Tab"), EXIT, FORM1["exitWithoutGrade"],
                        'Tab to "Выход" before the graded question')
        reader.focus_on(reader.press("Tab"), NEXT)
        shown = reader.question_on_show(reader.press("space"), number + 1, '"Следующий вопрос"')
        if number == 1:
            refuse_unchecked(reader)
    reader.focus_on(reader.press("Tab"), EXIT, FORM1["exitSpoken"].description,
                    'Tab to "Выход" at the graded question')
    reader.hears(reader.press("space"), [GRADE, FORM1["afterGrade"]], '"Выход" with a grade')
    reader.review_main_window("at the grade")
    # Round the buttons left to "Выход" again, which now closes the program.
    reader.focus_on(reader.press("shift+Tab"), FORM1["scratchpad"])
    reader.focus_on(reader.press("Tab"), EXIT, FORM1["exitClosesProgram"],
                    'Tab to "Выход" after the grade')


def answer(reader, number, shown, errors, right):
    """From "Следующий вопрос" into the answer box, an answer typed, and back
    to "Проверить" to check it; the error count after."""
    question, hint, right_answer = shown
    reader.answer_box_tells_situation(reader.press("Tab"), number, question, hint, errors, "")
    reader.type(right_answer if right else wrong_answer(right_answer))
    reader.focus_on(reader.press("shift+Tab", "shift+Tab", "shift+Tab"), CHECK)
    errors += not right
    outcome = QUIZ["right"] if right else QUIZ["wrong"]
    reader.hears(reader.press("space"), [outcome, f"{FORM1['errorCountSpoken'].name}: {errors}"],
                 f'"Проверить", {"right" if right else "wrong"}')
    reader.review_main_window(f"after the verdict {outcome!r}")
    return errors


def refuse_unchecked(reader):
    """"Следующий вопрос" and "Выход" before a check: a notice each."""
    since = len(reader.record.entries)
    reader.press("space")
    reader.notice_read(since, '"Следующий вопрос" before a check', NEXT)
    reader.focus_on(reader.press("shift+Tab"), EXIT, FORM1["checkFirst"], 'Tab back to "Выход"')
    since = len(reader.record.entries)
    reader.press("space")
    reader.notice_read(since, '"Выход" before a check', EXIT)
    reader.focus_on(reader.press("Tab"), NEXT)


def main():
    if len(sys.argv) != 3 or not all(os.path.isfile(a) for a in sys.argv[1:]) or \
            not os.path.isfile(os.environ.get("KRONTHAL_WIN32_PROBE", "")):
        print(f"usage: KRONTHAL_WIN32_PROBE=win32_probe.exe {sys.argv[0]} PROGRAM.exe "
              "uiautomationcore.dll", file=sys.stderr)
        return 2
    for tool in ("Xvfb", "dbus-run-session", "openbox", "xdotool", "xprop", WINE):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed (bash tools/install-deps.sh)")
    if not os.environ.get("WINE_SCREEN_READER_ON_PRIVATE_DISPLAY"):
        os.environ["WINE_SCREEN_READER_ON_PRIVATE_DISPLAY"] = "1"
        display = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib",
                               "run_with_display.sh")
        os.execv(display, [display, sys.executable, *sys.argv])
    deadline = time.monotonic() + TOTAL_SECONDS
    workdir = tempfile.mkdtemp(prefix="wine-screen-reader.")
    processes = []
    wine = None
    reader = None
    stopped = 0  # a check that the rest could not go on after
    try:
        processes.append(subprocess.Popen(window_manager_command("openbox"),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if not wait_for(window_manager_running, 30):
            raise CheckFailed("openbox did not start")
        wine = WineProgram(workdir, *sys.argv[1:])
        program = wine.start()
        processes.append(program)
        # Wine's first start of a program in a new prefix is slow on a busy machine.
        if not wait_for(lambda: wine.probe("foreground") == MAIN_TITLE, 120, 0.5):
            raise CheckFailed(f"the window {MAIN_TITLE!r} never came to the front")
        reader = ScreenReader(wine, deadline)
        reader.listen()
        take_the_test(reader)
        subprocess.run(["xdotool", "key", "space"], check=True)
        try:
            status = program.wait(60)
            reader.check(status == 0, 'the second "Выход" ends the program with status 0',
                         f"its status was {status}")
        except subprocess.TimeoutExpired:
            reader.check(False, 'the second "Выход" ends the program', "it still runs")
    except CheckFailed as failure:
        log("FAIL", str(failure))
        stopped = 1
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.kill()
                process.wait()
        # Only this run's prefix: the preset's own serves the tests beside it.
        if wine is not None:
            subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=wine.environment,
                           stderr=subprocess.DEVNULL)
        shutil.rmtree(workdir, ignore_errors=True)
    return verdict(stopped + (reader.failures if reader else 0), wine and wine.output,
                   "a screen reader on Windows hears the test as Orca does on Linux")


if __name__ == "__main__":
    sys.exit(main())
