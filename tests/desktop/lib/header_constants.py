"""Reading the program's constants from the headers that define them, for the
checks' program_texts.py and program_places.py: the source folder, a header's
text, and a failure that names the header and the constant it could not read,
with the line where the constant stands, when a header writes it in a form
the reader does not know.

    from header_constants import Constants, read, search
    texts = Constants("quiz/texts.h", {"right": "Правильно"})
    texts["wrong"]                  # UnreadConstant: quiz/texts.h: ... wrong ...
    search(PATTERN, "windows/forms/form2_design.h", "window.title")   # the match, or UnreadConstant
"""

import os
import re

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))


class UnreadConstant(LookupError):
    """A constant the checks need that its header does not hold in a form read here."""


def read(relative):
    with open(os.path.join(SOURCE, relative), encoding="utf-8") as header:
        return header.read()


def unread(relative, name):
    """The failure for the constant NAME (a member as "window.title") that the
    header RELATIVE, or one of the headers RELATIVE lists, did not yield, with
    the line that writes it."""
    headers = [relative] if isinstance(relative, str) else list(relative)
    last = name.split(".")[-1]
    word = re.compile(r"(?<!\w)" + re.escape(last) + r"\b")
    lines = [(header, number, line.strip()) for header in headers
             for number, line in enumerate(read(header).splitlines(), 1) if word.search(line)]
    # Where it is defined first, before where a comment speaks of it.
    lines.sort(key=lambda found: "constexpr" not in found[2] and "." + last not in found[2])
    if not lines:
        return UnreadConstant(f"{' or '.join(headers)}: no constant {name}")
    header, number, line = lines[0]
    return UnreadConstant(
        f"{header}: cannot read the constant {name} as written on line {number}: {line}")


def search(pattern, relative, name):
    """PATTERN's first match in the header RELATIVE, which reads the constant NAME."""
    found = pattern.search(read(relative))
    if found is None:
        raise unread(relative, name)
    return found


class Constants(dict):
    """The constants read from one header, by name; a missing one fails with
    the header's name and the constant's line."""

    def __init__(self, relative, values):
        super().__init__(values)
        self.relative = relative

    def __missing__(self, name):
        raise unread(self.relative, name)
