"""The checks' reading of the program's headers (program_texts.py,
program_places.py through header_constants.py): each form a constant is
written in is read, or fails with the header, the constant and its line."""

import os
import tempfile
import unittest

import header_constants
import program_places
import program_texts


class HeaderReading(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.addCleanup(setattr, header_constants, "SOURCE", header_constants.SOURCE)
        header_constants.SOURCE = folder.name

    def write(self, relative, text):
        path = os.path.join(header_constants.SOURCE, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as header:
            header.write(text)

    def test_texts_written_in_each_form_are_read(self):
        for name, written in [
                ("assigned", 'inline constexpr std::string_view wrong = "Ошибка";'),
                ("braced", 'inline constexpr std::string_view wrong{"Ошибка"};'),
                ("adjacent_literals", 'inline constexpr std::string_view wrong =\n    "Оши" "бка";'),
                ("braced_adjacent_literals", 'inline constexpr auto wrong{"Оши"\n "бка"};')]:
            with self.subTest(name):
                self.write("quiz/texts.h", "// The verdicts.\n" + written + "\n")
                self.assertEqual(program_texts._texts("quiz/texts.h")["wrong"], "Ошибка")

    def test_spoken_texts_assigned_or_braced_are_read(self):
        for name, written in [
                ("braced", 'inline constexpr Spoken exitSpoken{{}, "Закончить тест"};'),
                ("assigned", 'inline constexpr Spoken exitSpoken = {{}, "Закончить тест"};')]:
            with self.subTest(name):
                self.write("windows/forms/form1_texts.h", written + "\n")
                self.assertEqual(program_texts._texts("windows/forms/form1_texts.h")["exitSpoken"],
                                 program_texts.Spoken("", "Закончить тест"))

    def test_a_constant_not_read_names_its_header_and_line(self):
        for name, header, text, read_it, said in [
                ("text_in_parentheses", "quiz/texts.h",
                 '// "wrong" is the verdict.\ninline constexpr std::string_view wrong("Ошибка");\n',
                 lambda: program_texts._texts("quiz/texts.h")["wrong"],
                 'quiz/texts.h: cannot read the constant wrong as written on line 2: '
                 'inline constexpr std::string_view wrong("Ошибка");'),
                ("text_missing", "quiz/texts.h",
                 'inline constexpr std::string_view right = "Правильно";\n',
                 lambda: program_texts._texts("quiz/texts.h")["wrong"],
                 "quiz/texts.h: no constant wrong"),
                ("window_title", "windows/forms/form3_design.h",
                 'inline constexpr WindowSpec window{.title{"Черновик"}};\n',
                 lambda: program_texts._title("windows/forms/form3_design.h"),
                 "windows/forms/form3_design.h: cannot read the constant window.title as written on line 1"),
                ("window_area", "windows/forms/form3_design.h", "    .clientArea = kScratchpadArea,\n",
                 lambda: program_places._window("windows/forms/form3_design.h"),
                 "windows/forms/form3_design.h: cannot read the constant window.clientArea as written on "
                 "line 1: .clientArea = kScratchpadArea,")]:
            with self.subTest(name):
                self.write(header, text)
                with self.assertRaises(header_constants.UnreadConstant) as failure:
                    read_it()
                self.assertIn(said, str(failure.exception))


if __name__ == "__main__":
    unittest.main()
