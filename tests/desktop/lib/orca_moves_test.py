"""The Orca check's reading of an announcement (orca_moves.announcement_parts)
in each form an Orca speaks it: the headline and the detail apart, whether
Qt 6.8 made them one line or Orca 48 read Qt 6.4's notification with a space
between them, and every other utterance whole."""

import unittest

from orca_moves import announcement_parts
from program_texts import FORM1

QUESTION = "Переведите двоичное число 1 0 1 1 1 1 1 в шестнадцатеричную систему счисления"
HINT = FORM1["capitalDigitsHint"]
LAST = FORM1["lastQuestion"]


class AnnouncementParts(unittest.TestCase):
    def test_headline_and_detail_come_apart(self):
        for name, utterance, parts in [
                ("verdict in one line", "Ошибка. Ошибок: 1", ["Ошибка", "Ошибок: 1"]),
                ("verdict after a space", "Правильно Ошибок: 0.", ["Правильно", "Ошибок: 0"]),
                ("question and hint after a space", f"{QUESTION} {HINT}", [QUESTION, HINT]),
                ("last question after a space", f"{QUESTION} {HINT}. {LAST}",
                 [QUESTION, f"{HINT}. {LAST}"]),
                ("last question in one line", f"{QUESTION}. {HINT}. {LAST}",
                 [QUESTION, f"{HINT}. {LAST}"]),
                ("no more questions after a space",
                 f"{FORM1['noMoreQuestions']} {FORM1['toGradePressExit']}",
                 [FORM1["noMoreQuestions"], FORM1["toGradePressExit"]]),
                ("grade after a space", f"Ваша оценка: 4 {FORM1['afterGrade']}",
                 ["Ваша оценка: 4", FORM1["afterGrade"]]),
        ]:
            with self.subTest(name):
                self.assertEqual(announcement_parts(utterance), parts)

    def test_other_utterances_stay_whole(self):
        for name, utterance in [
                ("a question alone", QUESTION),
                ("the error count alone", "Ошибок: 1"),
                ("where am I", f"Вопрос 1 из 60: {QUESTION}. Ошибок: 0. Прошло минут: 0, секунд: 1."),
                ("a button's description", "Сначала проверьте ответ."),
                ("a detail after no headline", f"Ответ text. {HINT}"),
        ]:
            with self.subTest(name):
                self.assertEqual(announcement_parts(utterance), [utterance])


if __name__ == "__main__":
    unittest.main()
