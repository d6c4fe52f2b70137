"""The places, sizes and colours of the program's windows and of the main
window's controls, as the checks expect to find them on the screen, read from
the headers that design them, so that the two cannot drift apart. Pixels are
at 96 dpi, 15 twips a pixel, as the program converts them.

    from program_places import WINDOWS, CONTROLS
    WINDOWS["rules"]                # Rect(left=3, top=420, width=649, height=321)
    CONTROLS["startButton"]         # Rect(left=144, top=104, width=201, height=33)
    design_row("startButton")       # Row(kind='FilledButton', points=12.0, bold=True, text='start')
    CLOCK                           # Rect(left=176, top=72, width=153, height=25)
"""

import collections
import re

from header_constants import Constants, read, search

Rect = collections.namedtuple("Rect", "left top width height")

_NUMBER = r"\s*(-?\d+)\s*"
_TWIPS = r"\{" + ",".join([_NUMBER] * 4) + r"\}"
_CLIENT_AREA = re.compile(r"\.clientArea\s*=\s*" + _TWIPS)
_FIXED_SIZE = re.compile(r"\.fixedSize\s*=\s*(true|false)")
# A row of the main window's table: name, kind, geometry, font, text colour,
# background.
_ROW = re.compile(r'\{"(\w+)",\s*\w+,\s*' + _TWIPS + r",\s*\{[^}]*\},\s*(\{\}|\w+),\s*(\{\}|\w+),")
# The same row's kind, font (points, bold) and the name of its text in
# form1_texts.h, empty where it has none.
_DESIGN_ROW = re.compile(r'\{"(\w+)",\s*(\w+),\s*' + _TWIPS + r",\s*\{\s*([\d.]+),\s*(true|false)\s*\},"
                         r".*?,\s*(?:true|false),\s*\d+,\s*(?:t::(\w+)|\{\})")
_ROLE = re.compile(r'inline constexpr std::string_view (\w+) = row\("(\w+)"\);')
_COLOUR = re.compile(r"inline constexpr quint32 (\w+) = (0x[0-9A-Fa-f]+);")
_BACKGROUND = re.compile(r"inline constexpr quint32 background = (\w+);")


def _pixels(twips):
    # As twipsToPixels in windows/design/units.h: halves away from zero.
    pixels = int(twips) / 15
    return int(pixels - 0.5) if pixels < 0 else int(pixels + 0.5)


def _rect(twips):
    return Rect(*(_pixels(value) for value in twips))


def _spanning(first, last):
    """The rectangle from the top left of one to the bottom right of another."""
    return Rect(first.left, first.top, last.left + last.width - first.left,
                last.top + last.height - first.top)


def _window(relative):
    return _rect(search(_CLIENT_AREA, relative, "window.clientArea").groups())


def _rgb(bgr):
    # 0x00BBGGRR, red in the low byte.
    return (bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF)


_FORM1_DESIGN = "windows/forms/form1_design.h"
_FORM1 = read(_FORM1_DESIGN)
_ROWS = Constants(_FORM1_DESIGN, {row[0]: row[1:] for row in _ROW.findall(_FORM1)})
_COLOUR_HEADERS = (_FORM1_DESIGN, "windows/design/control_spec.h")
_COLOURS = Constants(_COLOUR_HEADERS, {name: int(value, 16) for name, value in
                                       _COLOUR.findall("".join(map(read, _COLOUR_HEADERS)))})
# The main window's controls by role: the names of their rows.
_ROLES = Constants(_FORM1_DESIGN, _ROLE.findall(_FORM1))

Row = collections.namedtuple("Row", "kind points bold text")
_DESIGN_ROWS = Constants(_FORM1_DESIGN, {
    found[0]: Row(found[1], float(found[6]), found[7] == "true", found[8])
    for found in _DESIGN_ROW.findall(_FORM1)})


def design_row(role):
    """A control's kind, font and text name, by its role, as the design has them."""
    return _DESIGN_ROWS[_ROLES[role]]


_WINDOW_DESIGNS = {"main": _FORM1_DESIGN, "rules": "windows/forms/form2_design.h",
                   "scratchpad": "windows/forms/form3_design.h"}
WINDOWS = {window: _window(design) for window, design in _WINDOW_DESIGNS.items()}
# Each window's frame: "fixed" or "sizable".
FRAMES = {window: "sizable" if search(_FIXED_SIZE, design, "window.fixedSize")[1] == "false"
          else "fixed" for window, design in _WINDOW_DESIGNS.items()}
CONTROLS = Constants(_FORM1_DESIGN, {role: _rect(_ROWS[name][:4]) for role, name in _ROLES.items()})
# The clock's figures, the minutes on the left to the seconds on the right.
CLOCK = _spanning(CONTROLS["minutes"], CONTROLS["seconds"])
# The main window's own colour, which shows where no control stands.
MAIN_BACKGROUND = _rgb(_COLOURS[search(_BACKGROUND, _FORM1_DESIGN, "background")[1]])
# What the filled buttons are filled with, and the text the system is left
# to draw on them, as red, green, blue.
FILLED_BUTTON = _rgb(_COLOURS[_ROWS[_ROLES["startButton"]][5]])
TEXT_ON_FILL = _rgb(_COLOURS["systemTextOnFill"])


def luminance(red, green, blue):
    """Relative luminance, as WCAG 2 defines it for contrast."""
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue)


def contrast(first, second):
    lighter, darker = sorted((luminance(*first), luminance(*second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def _shell_name(role):
    return re.sub(r"([A-Z])", r"_\1", role).upper()


if __name__ == "__main__":
    # For the shell checks (window_places.sh): each window's client area as
    # MAIN_WINDOW="252,55 498x368" and its frame as MAIN_FRAME=fixed, each control's as
    # START_BUTTON_AREA="144 104 201 33" with its centre as
    # START_BUTTON_CENTRE="244 120", the clock's figures as CLOCK_AREA, the
    # main window's colour as MAIN_BACKGROUND="0,128,0", and the filled
    # buttons' designed contrast.
    for window, r in WINDOWS.items():
        print(f'{window.upper()}_WINDOW="{r.left},{r.top} {r.width}x{r.height}"')
        print(f'{window.upper()}_FRAME={FRAMES[window]}')
    for name, r in [(_shell_name(role), r) for role, r in CONTROLS.items()] + [("CLOCK", CLOCK)]:
        print(f'{name}_AREA="{r.left} {r.top} {r.width} {r.height}"')
        print(f'{name}_CENTRE="{r.left + r.width // 2} {r.top + r.height // 2}"')
    print(f'MAIN_BACKGROUND="{",".join(map(str, MAIN_BACKGROUND))}"')
    print(f"FILLED_BUTTON_CONTRAST={contrast(FILLED_BUTTON, TEXT_ON_FILL):.2f}")
