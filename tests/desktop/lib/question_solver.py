"""Works out the quiz's questions as a pupil would, for the checks that take
the test through the program's own windows and so cannot know which of the
bank's questions comes up.

    text = "Переведите двоичное число 1 0 1 1 1 1 1 в шестнадцатеричную систему счисления"
    source, numeral, target = parse_question(text)     # 2, "1011111", 16
    parse_question("... число 1011111 в ...")          # the same: as shown or as spoken
    convert(source, numeral, target)                    # "5F"
    expected_hint(source, numeral, target)              # the capital-letters line
"""

import re

from program_texts import FORM1

CAPITAL_DIGITS_HINT = FORM1["capitalDigitsHint"]
KEEP_ZEROS_HINT = FORM1["keepZerosHint"]

BASES = {"двоичное": 2, "восьмеричное": 8, "шестнадцатеричное": 16,
         "двоичную": 2, "восьмеричную": 8, "шестнадцатеричную": 16}
DIGITS = "0123456789ABCDEF"
BITS = {8: 3, 16: 4}
QUESTION_PATTERN = re.compile(
    r"Переведите (\w+) число ([0-9A-F]+(?:,[0-9A-F]+)?) в (\w+) систему счисления")
# A numeral as the program speaks it: digit by digit, the comma as a word.
SPOKEN_NUMERAL = re.compile(r"[0-9A-F](?: [0-9A-F])*(?: запятая [0-9A-F](?: [0-9A-F])*)?")


def written(spoken):
    """The text with its spoken numerals written as the screen shows them."""
    return SPOKEN_NUMERAL.sub(
        lambda m: m[0].replace(" запятая ", ",").replace(" ", ""), spoken)


def parse_question(text):
    """(source base, numeral, target base), or None for a text that is not
    a question; the question as shown or as spoken."""
    match = QUESTION_PATTERN.fullmatch(written(text))
    if not match or match[1] not in BASES or match[3] not in BASES:
        return None
    return BASES[match[1]], match[2], BASES[match[3]]


def convert(source, numeral, target):
    """Binary to octal or hexadecimal by groups of 3 or 4 bits counted from
    the comma, and back by writing each digit as 3 or 4 bits."""
    whole, _, fraction = numeral.partition(",")
    if source == 2:
        width = BITS[target]
        whole = whole.zfill(-(-len(whole) // width) * width)
        fraction = fraction.ljust(-(-len(fraction) // width) * width, "0")

        def digits(bits):
            return "".join(DIGITS[int(bits[i:i + width], 2)] for i in range(0, len(bits), width))

        whole, fraction = digits(whole).lstrip("0") or "0", digits(fraction)
    else:
        width = BITS[source]

        def bits(digits):
            return "".join(format(DIGITS.index(d), f"0{width}b") for d in digits)

        whole, fraction = bits(whole).lstrip("0") or "0", bits(fraction)
    return whole + ("," + fraction if fraction else "")


def expected_hint(source, numeral, target):
    """Hexadecimal answers are warned about capital letters; binary answers to
    a number with a fraction are warned to keep the zeros on the right."""
    if target == 16:
        return CAPITAL_DIGITS_HINT
    if target == 2 and "," in numeral:
        return KEEP_ZEROS_HINT
    return None


def wrong_answer(right):
    """An answer of the right kind that is not the right one."""
    return "777" if right != "777" else "776"
