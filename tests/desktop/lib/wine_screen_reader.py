"""The Windows program under Wine with a screen reader's ears, for
wine_screen_reader_check.py: the program in a Wine prefix of its own with the
UI Automation recorder (uia_recorder.cpp) as its UI Automation core, the
pupil's keys, each waited for until the program has done all it made it do,
and what a screen reader hears of each, held to what it should hear.

    wine = WineProgram(workdir, "kronthal.exe", "uiautomationcore.dll")
    program = wine.start()
    reader = ScreenReader(wine, deadline)
    reader.listen()                               # as a screen reader starting
    pressed = reader.press("space")               # what the program raised for it
    reader.hears(pressed, ["Ошибка", "Ошибок: 1"], '"Проверить"')
    reader.focus_on(reader.press("Tab"), "Выход", "Сначала проверьте ответ")
"""

import os
import shutil
import subprocess

from desktop_check import CheckFailed, log
from orca_run import digit_runs
from program_texts import FORM1, QUIZ, SITUATION_ERRORS, SITUATION_TIME, TITLES, situation_start
from question_solver import convert, expected_hint, parse_question
from uia_record import FOCUS_CHANGED, Record, announcements, focus_changes, review_problems, \
    sentences

LIB = os.path.dirname(os.path.abspath(__file__))
TEXT = 50020  # UI Automation's text control type

MAIN_TITLE, NOTICE_TITLE = TITLES["main"], TITLES["notice"]
ANSWER = FORM1["answerSpoken"].name
OK = "OK"
PRESS_CHECK = QUIZ["pressCheck"].strip()
QUESTION_DESCRIPTION = FORM1["questionSpoken"].description


class WineProgram:
    """The program in a Wine prefix of the run's own, from a folder of its
    own as from a USB stick, with the recorder as its UI Automation core."""

    def __init__(self, workdir, program, recorder):
        self.environment = dict(os.environ, WINEPREFIX=os.path.join(workdir, "prefix"),
                                LC_ALL="C.UTF-8")
        for name in ("QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_QPA_FONTDIR",
                     "WAYLAND_DISPLAY"):
            self.environment.pop(name, None)
        self.output = open(os.path.join(workdir, "program.log"), "w+b")
        subprocess.run([os.path.join(LIB, "wine.sh"), "--prepare"], env=self.environment,
                       check=True)
        system = os.path.join(workdir, "prefix", "drive_c", "windows", "system32")
        shutil.copy(recorder, os.path.join(system, "uiautomationcore.dll"))
        self.stick = os.path.join(workdir, "stick")
        os.mkdir(self.stick)
        shutil.copy(program, os.path.join(self.stick, "kronthal.exe"))
        self.record_path = os.path.join(workdir, "record.jsonl")

    def start(self):
        windows_path = "Z:" + self.record_path.replace("/", "\\")
        environment = dict(self.environment, WINEDLLOVERRIDES="uiautomationcore=n",
                           KRONTHAL_UIA_RECORD=windows_path)
        log("did", "started kronthal.exe under Wine")
        return subprocess.Popen([os.path.join(LIB, "wine.sh"), "kronthal.exe"], cwd=self.stick,
                                env=environment, stdout=self.output, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL)

    def probe(self, *arguments):
        """win32_probe.exe's output, or None when it fails."""
        done = subprocess.run([os.path.join(LIB, "wine.sh"), "--probe", *arguments],
                              env=self.environment, capture_output=True, text=True)
        return done.stdout.strip() if done.returncode == 0 else None


class ScreenReader:
    """The pupil's keys, and what the program raised for each."""

    def __init__(self, wine, deadline):
        self.wine = wine
        self.record = Record(wine.record_path, deadline)
        self.keys = 0
        self.failures = 0

    def check(self, holds, what, differs=""):
        log("ok" if holds else "FAIL", what if holds or not differs else f"{what}: {differs}")
        self.failures += not holds
        return holds

    def listen(self):
        """As a screen reader starting: asks the main window for its provider."""
        since = len(self.record.entries)
        if self.wine.probe("provider", MAIN_TITLE) is None:
            raise CheckFailed(f"the window {MAIN_TITLE!r} gave no UI Automation provider")
        self.record.wait_for(lambda entry: "asked" in entry, "that the program was asked", since)
        log("did", "asked the main window for its UI Automation provider")

    def _keys(self, command, count, what):
        self.record.read()
        since = len(self.record.entries)
        subprocess.run(["xdotool", *command], check=True)
        self.keys += count
        settled = self.record.wait_for(lambda entry: entry.get("settled") == self.keys,
                                       f"that {what} settled", since)
        if not self.record.entries[settled]["quiet"]:
            self.check(False, f"the program settles after {what}", "it was still busy")
        return self.record.entries[since:settled]

    def press(self, *keys):
        """What the program raised for these keys, pressed one after another."""
        return self._keys(["key", "--delay", "100", *keys], len(keys), " ".join(keys))

    def type(self, text):
        entries = self._keys(["type", "--delay", "60", text], len(text), f"typing {text!r}")
        self.hears_nothing(entries, f"typing {text!r}")

    def review(self, title):
        self.record.read()
        since = len(self.record.entries)
        if self.wine.probe("review", title) is None:
            raise CheckFailed(f"the window {title!r} could not be reviewed")
        index = self.record.wait_for(lambda entry: "review" in entry, f"a review of {title!r}",
                                     since)
        return self.record.entries[index]["review"]

    def review_main_window(self, moment):
        review = self.review(MAIN_TITLE)
        problems = review_problems(review)
        self.check(not problems, f"a review of the window {moment} meets only what is seen, once",
                   "it meets " + "; ".join(problems))
        return review

    # -- what is heard -------------------------------------------------------

    def hears(self, entries, expected, what):
        """One announcement, with these sentences."""
        said = announcements(entries)
        heard = [sentences(text) for text in said]
        self.check(heard == [expected], f"{what}: heard {expected}",
                   f"the announcements were {said}" if said else "nothing was announced")

    def hears_nothing(self, entries, what):
        said = announcements(entries)
        self.check(not said, f"{what}: nothing announced", f"announced {said}")

    def focus_on(self, entries, name, description=None, what="", every=False):
        """The control that took the focus, and its description then; with
        every, each focus event of the press says so."""
        focused = focus_changes(entries)
        told = focused if every else focused[-1:]
        holds = bool(told) and all(
            e["name"] == name and description in (None, e["description"]) for e in told)
        self.check(holds, f"{what or name}: the focus on {name!r}"
                   + (f", described {description!r}" if description is not None else ""),
                   f"the focus events said {[(e['name'], e['description']) for e in told]}"
                   if told else "no focus event")
        return told[-1] if told else None

    def answer_box_tells_situation(self, entries, number, question, hint, errors, value):
        focused = self.focus_on(entries, ANSWER, what=f"Tab into the answer box, question {number}")
        if focused is None:
            return
        told = sentences(focused["description"])
        expected = [situation_start(number) + question] + ([hint] if hint else []) + \
            [f"{SITUATION_ERRORS}{errors}"]
        self.check(told[:-1] == expected and told[-1].startswith(SITUATION_TIME),
                   "the answer box described with how things stand",
                   f"it is described {focused['description']!r}")
        self.check(focused.get("value") == value, f"the answer box reads {value!r}",
                   f"it reads {focused.get('value')!r}")

    def question_on_show(self, entries, number, what):
        """The question, heard as a whole with its hint line, and worked out."""
        review = self.review_main_window(f"at question {number}")
        question = next((e["name"] for e in review if e["description"] == QUESTION_DESCRIPTION),
                        None)
        parsed = parse_question(question or "")
        if parsed is None:
            raise CheckFailed(f"question {number} does not read as a question: {question!r}")
        self.check(not digit_runs(question), f"question {number} is read digit by digit",
                   f"digits run together in {question!r}")
        hint = expected_hint(*parsed)
        self.hears(entries, [question] + ([hint] if hint else []), what)
        return question, hint, convert(*parsed)

    def notice_read(self, since, refused, button):
        """The notice that refuses a press takes the focus, reads its text, and
        gives the focus back to the button on Enter."""
        index = self.record.wait_for(
            lambda entry: entry.get("event") == FOCUS_CHANGED
            and entry["element"].get("window") == NOTICE_TITLE,
            f"that the notice took the focus after {refused}", since)
        self.focus_on(self.record.entries[index:index + 1], OK, what=f"the notice on {refused}")
        review = self.review(NOTICE_TITLE)
        texts = [e["name"].strip() for e in review if e["controlType"] == TEXT]
        self.check(review[0]["name"] == NOTICE_TITLE and texts == [PRESS_CHECK],
                   f"the notice {NOTICE_TITLE!r} reads {PRESS_CHECK!r}",
                   f"it is named {review[0]['name']!r} and reads {texts}")
        back = len(self.record.entries)
        self.press("Return")
        self.record.wait_for(lambda entry: entry.get("event") == FOCUS_CHANGED
                             and entry["element"]["name"] == button
                             and entry["element"].get("window") == MAIN_TITLE,
                             f"that the focus came back to {button!r}", back)
        log("ok", f"the focus back on {button!r} after the notice")
        self.hears_nothing(self.record.entries[since:], f"{refused} and its notice")
