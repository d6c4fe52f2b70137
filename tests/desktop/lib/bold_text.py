"""Whether the main window's buttons that the design sets in bold are drawn
in the bold face, from a picture of its client area at 96 dpi:

    bold_text.py PICTURE

A button's text is found by its ink, the near-black pixels inside its edges
(not the focus rectangle, drawn in another colour), and its width compared
with the same text set, unsmoothed, in the two faces of Liberation Sans,
Arial's metric twin, at the design's size: the bold face sets it some 7 %
wider, a difference that neither smoothing nor hinting makes up. The text is
bold when its width is nearer the bold face's. Prints each button's
measures; exit status 0 when every one is bold, 1 otherwise, 77 without
ImageMagick or the fonts.
"""

import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_places import CONTROLS, design_row  # noqa: E402
from program_texts import FORM1  # noqa: E402

# The edges a button's style draws around its face, in pixels.
EDGE = 3


def face_file(style):
    found = subprocess.run(["fc-match", "-f", "%{file}", f"Liberation Sans:style={style}"],
                           capture_output=True, text=True, check=False).stdout
    return found if "LiberationSans" in found else None


def ink_width(convert_arguments):
    """The width of the near-black pixels of an image ImageMagick makes."""
    out = subprocess.run(
        ["convert", *convert_arguments, "-fx", "max(r,max(g,b)) < 0.4 ? 1 : 0",
         "-trim", "-format", "%w %h", "info:"],
        capture_output=True, text=True, check=True).stdout.split()[-2:]
    # ImageMagick 7 (Debian 13) prints a word of its own before the size.
    # An image with nothing to trim away is left 1 x 1.
    return 0 if out == ["1", "1"] else int(out[0])


def set_width(text, face, pixels):
    return ink_width(["-background", "white", "-fill", "black", "+antialias", "-font", face,
                      "-pointsize", str(pixels), f"label:{text}"])


def main():
    if len(sys.argv) != 2:
        print("usage: bold_text.py PICTURE", file=sys.stderr)
        return 2
    regular, bold = face_file("Regular"), face_file("Bold")
    if not shutil.which("convert") or not shutil.which("fc-match") or not regular or not bold:
        print("skip: ImageMagick or Liberation Sans is not installed")
        return 77
    failures = 0
    for role, area in CONTROLS.items():
        row = design_row(role)
        if not row.kind.endswith("Button") or not row.bold:
            continue
        text = FORM1[row.text]
        pixels = round(row.points * 96 / 72)
        crop = f"{area.width - 2 * EDGE}x{area.height - 2 * EDGE}+{area.left + EDGE}+{area.top + EDGE}"
        drawn = ink_width([sys.argv[1], "-crop", crop, "+repage"])
        as_bold, as_regular = set_width(text, bold, pixels), set_width(text, regular, pixels)
        verdict = "bold" if abs(drawn - as_bold) < abs(drawn - as_regular) else "NOT bold"
        failures += verdict != "bold"
        print(f"{verdict}: \"{text}\" ({row.points} pt) drawn {drawn} px wide;"
              f" {as_bold} px in the bold face, {as_regular} px in the regular one")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
