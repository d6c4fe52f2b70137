"""What the pupil does and hears at each step of the Orca check
(orca_check.py): the words Orca says as the focus moves, and the steps that
are checked as they go: a question heard digit by digit, the answer read
back, "where am I", a button's description, a review of the window, the
rules picture in words.
"""

import re
import time

from desktop_check import CheckFailed, log
from orca_run import digit_runs
from orca_speech import orca_version
from program_texts import FORM1, QUIZ, SITUATION_ERRORS, SITUATION_TIME, TITLES, situation_start
from question_solver import convert, expected_hint, parse_question

# What Orca says of the controls when they take the focus (its own words are
# English here: it runs in the C locale). Orca 48 calls a push button a
# button, as AT-SPI's own role name does.
BUTTON = " button." if orca_version() >= 48 else " push button."
START_FOCUSED = FORM1["start"] + BUTTON
CHECK_FOCUSED = FORM1["check"] + BUTTON
EXIT_FOCUSED = FORM1["exit"] + BUTTON
NEXT_FOCUSED = FORM1["next"] + BUTTON
RULES_FOCUSED = FORM1["rules"] + BUTTON
ANSWER_FOCUSED = FORM1["answerSpoken"].name + " text."
OK_FOCUSED = "OK" + BUTTON

PRESS_CHECK = QUIZ["pressCheck"].strip()
RIGHT = QUIZ["right"]
WRONG = QUIZ["wrong"]
REVIEW_LINES = 14
# An answer whose last character Orca 43 dropped when Qt's line edit read it
# back: the zeros a keep-the-zeros answer must keep.
KEPT_ZEROS = "1001,0010"


# What follows an announcement's headline: the hint line, what the last
# question or the grade says to do, the error count.
_HINTS = "|".join(re.escape(FORM1[hint]) for hint in ("capitalDigitsHint", "keepZerosHint"))
_LAST = re.escape(FORM1["lastQuestion"])
_DETAIL_AFTER_SPACE = re.compile(
    rf"(.+?) ((?:{_HINTS})(?:\. {_LAST})?|{_LAST}|{re.escape(FORM1['afterGrade'])}"
    rf"|{re.escape(FORM1['toGradePressExit'])}|{re.escape(FORM1['errorCountSpoken'].name)}: \d+)\.?")


def _headline(text):
    return (parse_question(text) is not None
            or text in (RIGHT, WRONG, FORM1["noMoreQuestions"])
            or text.startswith(QUIZ["gradePrefix"].strip()))


def announcement_parts(utterance):
    """The headline and the detail of an announcement, which Orca 3.38 and 43
    say one after the other of Qt 6.4's notification, as separate
    utterances: Qt 6.8 and later make it one line, which Orca speaks as one
    utterance, and Orca 48 speaks the notification's text after its name, a
    space between; any other utterance whole."""
    headline, stop, detail = utterance.partition(". ")
    if stop and _headline(headline):
        return [headline, detail]
    joined = _DETAIL_AFTER_SPACE.fullmatch(utterance)
    if joined and _headline(joined[1]):
        return [joined[1], joined[2]]
    return [utterance]


def question_heard(speech, since, number):
    index = speech.wait_for(lambda u: parse_question(u.rstrip(".")) is not None, since,
                            f"question {number}", 60)
    question = speech.heard[index].rstrip(".")
    speech.cursor = index + 1
    log("ok", f"heard question {number}: {question!r}")
    return question


def check_no_digit_runs(text, what):
    runs = digit_runs(text)
    if runs:
        raise CheckFailed(f"{what} has digits run together, read as amounts: {runs}")
    log("ok", f"{what} is spoken digit by digit")


def answer_read_back_whole(speech, pupil, right):
    """The pupil's answer, typed, left and come back to, is heard whole."""
    typed = KEPT_ZEROS if right != KEPT_ZEROS else KEPT_ZEROS[:-1] + "1"
    pupil.tab_to(ANSWER_FOCUSED)
    pupil.type(typed)
    pupil.tab_to(RULES_FOCUSED)
    since = pupil.key("shift+Tab", ANSWER_FOCUSED)
    speech.cursor = since
    speech.expect(typed + " selected", f"its answer {typed!r} read back whole")
    return typed


def where_am_i(speech, pupil, number):
    """Orca's "where am I" in the answer box tells the question, the errors
    and the time, the time as it is when asked (in Orca 48, as it is when
    the box took the focus)."""
    seconds = []
    for attempt in range(2):
        since = pupil.key("KP_Enter")
        index = speech.wait_for(lambda u: u.startswith(situation_start(number)), since,
                                "the situation on 'where am I'")
        heard = speech.heard[index]
        if SITUATION_TIME not in heard or SITUATION_ERRORS not in heard:
            raise CheckFailed(f"'where am I' left out the errors or the time: {heard!r}")
        seconds.append(heard)
        if attempt == 0:
            time.sleep(2.5)  # apart enough not to be a double press
            if orca_version() >= 48:
                # Orca 48 reads the description as AT-SPI's cache kept it
                # when the box took the focus (it clears the cache only
                # then), so the time is afresh from a new focus on.
                pupil.tab_to(RULES_FOCUSED)
                pupil.key("shift+Tab", ANSWER_FOCUSED)
    if seconds[0] == seconds[1]:
        raise CheckFailed(f"'where am I' read the same time twice: {seconds[0]!r}")
    log("ok", "'where am I' tells the question, the errors and the time afresh")


def exit_described(speech, pupil, description, state, backwards=False):
    since = pupil.key("shift+Tab" if backwards else "Tab", EXIT_FOCUSED)
    speech.cursor = since
    speech.expect(description, f"'Выход' described {state}: {description!r}")


def flat_review(speech, pupil):
    """Orca's review of the whole window, line by line from the top: every
    line once, no helper."""
    def key_echo(utterance):
        # Up to Orca 43 key echoes end in a space; Orca 48 says the review
        # modifier as "insert".
        return utterance.endswith(" ") or utterance == "insert"

    def line_after(key):
        since = pupil.key(key)
        # The line is the next utterance that is no key echo.
        index = speech.wait_for(lambda u: not key_echo(u), since, f"a line after {key}")
        speech.settle(0.5)
        return " ".join(u for u in speech.heard[index:] if not key_echo(u))

    entered = pupil.key("KP_Subtract")
    speech.settle()
    last = line_after("KP_Insert+KP_Page_Up")
    reviewed = [line_after("KP_Insert+KP_Home")]
    while reviewed[-1] != last:
        if len(reviewed) > REVIEW_LINES:
            raise CheckFailed(f"the flat review never reached its last line: {reviewed}")
        reviewed.append(line_after("KP_Page_Up"))
    pupil.key("KP_Subtract")
    speech.settle()
    log("heard", f"flat review: {reviewed}")
    text = " ".join(reviewed)
    wrongs = ["Ошибок: Ошибок", "Вопрос: Номер", "status bar", "statusbar"]
    empty_verdict = FORM1["verdictSpoken"].description
    if orca_version() >= 48:
        # Orca 48 reads a label with no name by its description: the empty
        # verdict as what it will hold, once.
        if text.count(empty_verdict) != 1:
            raise CheckFailed(f"the flat review does not say {empty_verdict!r} once for the "
                              f"empty verdict: {reviewed}")
    else:
        wrongs.append(empty_verdict)
    for wrong in wrongs:
        if wrong in text:
            raise CheckFailed(f"the flat review says {wrong!r}: {reviewed}")
    for shown in (FORM1["errors"], FORM1["question"], FORM1["correctionNotice"]):
        if shown not in text:
            raise CheckFailed(f"the flat review left out {shown!r}: {reviewed}")
    log("ok", "the flat review reads the window once, without helpers")
    return range(entered, speech.mark())


def rules_described(speech, pupil):
    """The rules window says its picture in words, numerals digit by digit."""
    pupil.tab_to(ANSWER_FOCUSED, RULES_FOCUSED)
    since = pupil.key("space")
    index = speech.wait_for(lambda u: "триад" in u, since, "the rules picture in words")
    # The title's ordinals ("16-ую") are words, not numerals.
    check_no_digit_runs(speech.heard[index].replace(TITLES["rules"], ""), "the rules picture")
    pupil.key("alt+F4", RULES_FOCUSED)
    pupil.tab_to(ANSWER_FOCUSED, NEXT_FOCUSED, backwards=True)


def take_a_question(speech, number, pressed):
    question = question_heard(speech, pressed, number)
    check_no_digit_runs(question, f"question {number}")
    source, numeral, target = parse_question(question)
    hint = expected_hint(source, numeral, target)
    if hint:
        speech.expect(hint, f"its hint line {hint!r}")
        check_no_digit_runs(hint, "the hint")
    return question, convert(source, numeral, target)


def check_answer(speech, pupil, answer, right, errors):
    pupil.tab_to(NEXT_FOCUSED, EXIT_FOCUSED, CHECK_FOCUSED, backwards=True)
    speech.cursor = pupil.key("space")
    speech.expect(RIGHT if answer == right else WRONG, "the verdict")
    speech.expect(f"{FORM1['errorCountSpoken'].name}: {errors}", f"the error count {errors}")
