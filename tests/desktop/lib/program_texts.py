"""The program's own texts, as the checks expect to see and hear them, read
from the headers that define them for the program, so that the two cannot
drift apart.

    from program_texts import FORM1, QUIZ, TITLES
    FORM1["title"]                  # "Кронталь (2-ая, 8-ая и 16-ая)"
    FORM1["exitSpoken"]             # Spoken(name='', description='Закончить тест и узнать оценку')
    QUIZ["pressCheck"]              # "Нажмите кнопку ПРОВЕРИТЬ    "
    TITLES["rules"]                 # the rules window's title
    situation_start(1)              # "Вопрос 1 из 60: ", how "where am I" begins
"""

import collections
import os
import re

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))

Spoken = collections.namedtuple("Spoken", "name description")

# One C++ string literal, and a constant made of adjacent ones.
_LITERAL = r'"(?:[^"\\]|\\.)*"'
_CONSTANT = re.compile(
    r"inline constexpr (?:std::string_view|auto) (\w+)\s*=\s*((?:" + _LITERAL + r"\s*)+);")
_SPOKEN = re.compile(r"inline constexpr Spoken (\w+)\{\s*(\{\}|" + _LITERAL + r"),\s*(" + _LITERAL + ")")
_TITLE = re.compile(r"\.title\s*=\s*(" + _LITERAL + ")")
_BANK_SIZE = re.compile(r"inline constexpr int bankSize = (\d+);")
_FIRST_GRADED = re.compile(r"static constexpr int firstGradedQuestion = (\d+);")


def _unquote(literals):
    return "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', literals))


def _read(relative):
    with open(os.path.join(SOURCE, relative), encoding="utf-8") as header:
        return header.read()


def _texts(relative):
    text = _read(relative)
    found = {name: _unquote(value) for name, value in _CONSTANT.findall(text)}
    found.update({name: Spoken(_unquote(spoken), _unquote(description))
                  for name, spoken, description in _SPOKEN.findall(text)})
    return found


def _title(relative):
    return _unquote(_TITLE.search(_read(relative))[1])


FORM1 = _texts("windows/form1_texts.h")
QUIZ = _texts("quiz/texts.h")
RULES_PICTURE_IN_WORDS = _texts("windows/form2_design.h")["pictureInWords"]
TITLES = {"main": FORM1["title"], "rules": _title("windows/form2_design.h"),
          "scratchpad": _title("windows/form3_design.h"), "notice": FORM1["noticeTitle"]}
# The questions of a test, the bank's size.
QUESTIONS = int(_BANK_SIZE.search(_read("quiz/question_bank.h"))[1])
# The first question whose check lets "Выход" give a grade.
FIRST_GRADED_QUESTION = int(_FIRST_GRADED.search(_read("quiz/test_state.h"))[1])
# What the answer box's "where am I" says of the errors and the time, up to
# their figures ("Ошибок: ", "Прошло минут: ").
SITUATION_ERRORS = FORM1["situationErrors"].split("%1")[0]
SITUATION_TIME = FORM1["situationTime"].split("%1")[0]


def situation_start(number):
    """How the answer box's "where am I" begins for the question at NUMBER,
    up to the question itself."""
    return (FORM1["situationQuestion"].split("%3")[0]
            .replace("%1", str(number)).replace("%2", str(QUESTIONS)))


if __name__ == "__main__":
    # For the shell checks (window_titles.sh): the titles as shell assignments.
    import shlex
    for window in TITLES:
        print(f"{window.upper()}_TITLE={shlex.quote(TITLES[window])}")
    print(f"FIRST_GRADED_QUESTION={FIRST_GRADED_QUESTION}")
