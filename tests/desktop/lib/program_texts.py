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
import re

from header_constants import Constants, read, search

Spoken = collections.namedtuple("Spoken", "name description")

# One C++ string literal, and a constant made of adjacent ones, initialised
# with = or with braces.
_LITERAL = r'"(?:[^"\\]|\\.)*"'
_LITERALS = r"((?:" + _LITERAL + r"\s*)+)"
_CONSTANT = re.compile(r"inline constexpr (?:std::string_view|auto) (\w+)\s*(?:=\s*" + _LITERALS
                       + r"|\{\s*" + _LITERALS + r"\})\s*;")
_SPOKEN = re.compile(r"inline constexpr Spoken (\w+)\s*(?:=\s*)?\{\s*(\{\}|" + _LITERAL + r"),\s*("
                     + _LITERAL + ")")
_TITLE = re.compile(r"\.title\s*=\s*(" + _LITERAL + ")")
_BANK_SIZE = re.compile(r"inline constexpr int bankSize = (\d+);")
_FIRST_GRADED = re.compile(r"static constexpr int firstGradedQuestion = (\d+);")


def _unquote(literals):
    return "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', literals))


def _texts(relative):
    text = read(relative)
    found = {name: _unquote(assigned or braced) for name, assigned, braced in _CONSTANT.findall(text)}
    found.update({name: Spoken(_unquote(spoken), _unquote(description))
                  for name, spoken, description in _SPOKEN.findall(text)})
    return Constants(relative, found)


def _title(relative):
    return _unquote(search(_TITLE, relative, "window.title")[1])


FORM1 = _texts("windows/forms/form1_texts.h")
QUIZ = _texts("quiz/texts.h")
RULES_PICTURE_IN_WORDS = _texts("windows/forms/form2_design.h")["pictureInWords"]
TITLES = {"main": FORM1["title"], "rules": _title("windows/forms/form2_design.h"),
          "scratchpad": _title("windows/forms/form3_design.h"), "notice": FORM1["noticeTitle"]}
# The questions of a test, the bank's size.
QUESTIONS = int(search(_BANK_SIZE, "quiz/question_bank.h", "bankSize")[1])
# The first question whose check lets "Выход" give a grade.
FIRST_GRADED_QUESTION = int(search(_FIRST_GRADED, "quiz/test_state.h", "firstGradedQuestion")[1])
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
