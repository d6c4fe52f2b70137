#!/usr/bin/env python3
"""The guides as a browser shows them: each HTML file opened in Debian's
Chromium (its headless shell, or Chromium itself, headless) in a window of
1024x768, as on a classroom projector.

    browser_check.py GUIDE.html...

Checked, once the page has loaded: every picture is loaded and decoded at
the size of the picture the page carries, none is wider than the window, and
nothing of the page reaches past the window's right edge, so that it reads
without scrolling sideways. The page is read through a copy of it with a
script added that writes what the browser measured into the page, which
Chromium then prints (--dump-dom). Exit status 0 when all hold, 1 with each
fault named, 77 without a browser."""
import base64
import html.parser
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from guide_text import verdict

WINDOW = (1024, 768)
MEASURE = """<script>
window.addEventListener("load", () => {
  const pictures = Array.from(document.images).map(picture => ({
    alt: picture.alt, complete: picture.complete,
    width: picture.naturalWidth, height: picture.naturalHeight,
    shown: Math.ceil(picture.getBoundingClientRect().width)}));
  const report = document.createElement("pre");
  report.id = "browser-check-report";
  report.textContent = JSON.stringify({pictures, window: window.innerWidth,
    page: document.documentElement.scrollWidth});
  document.body.appendChild(report);
});
</script>
"""


def browser_or_skip():
    for name in ("chromium-headless-shell", "chromium"):
        path = shutil.which(name)
        if path:
            return path
    print("skip: no Chromium is installed (bash tools/install-deps.sh installs chromium-headless-shell)")
    sys.exit(77)


class Pictures(html.parser.HTMLParser):
    """The size of each picture a page carries, read from its PNG header."""

    def __init__(self):
        super().__init__()
        self.sizes = []

    def handle_starttag(self, tag, attrs):
        source = dict(attrs).get("src", "")
        if tag == "img" and source.startswith("data:image/png;base64,"):
            header = base64.b64decode(source.split(",", 1)[1][:32])
            self.sizes.append(struct.unpack(">II", header[16:24]))
        elif tag == "img":
            self.sizes.append(None)


class Report(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.inside = False
        self.text = ""

    def handle_starttag(self, tag, attrs):
        self.inside = dict(attrs).get("id") == "browser-check-report"

    def handle_data(self, data):
        if self.inside:
            self.text += data


def measured(browser, page, scratch):
    with open(page, encoding="utf-8") as text:
        content = text.read()
    copy = os.path.join(scratch, os.path.basename(page))
    with open(copy, "w", encoding="utf-8") as text:
        text.write(content.replace("</body>", MEASURE + "</body>"))
    dom = subprocess.run(
        [browser, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
         f"--user-data-dir={scratch}/profile", f"--window-size={WINDOW[0]},{WINDOW[1]}",
         "--virtual-time-budget=30000", "--dump-dom", "file://" + copy],
        capture_output=True, text=True, timeout=300).stdout
    report = Report()
    report.feed(dom)
    return content, json.loads(report.text) if report.text else None


def main(pages):
    if not pages:
        print(__doc__, file=sys.stderr)
        return 2
    browser = browser_or_skip()
    faults = []
    with tempfile.TemporaryDirectory(prefix="browser-check.") as scratch:
        for page in pages:
            name = os.path.basename(page)
            content, report = measured(browser, page, scratch)
            if report is None:
                faults.append(f"{name}: the browser did not finish loading the page")
                continue
            carried = Pictures()
            carried.feed(content)
            if len(report["pictures"]) != len(carried.sizes):
                faults.append(f"{name}: the browser shows {len(report['pictures'])} pictures of {len(carried.sizes)}")
            for picture, size in zip(report["pictures"], carried.sizes):
                seen = (picture["width"], picture["height"])
                if not picture["complete"] or seen == (0, 0):
                    faults.append(f"{name}: the picture «{picture['alt']}» does not show")
                elif size is not None and seen != size:
                    faults.append(f"{name}: the picture «{picture['alt']}» shows at {seen}, not its size {size}")
                if picture["shown"] > report["window"]:
                    faults.append(f"{name}: the picture «{picture['alt']}» is wider than the window")
            if report["page"] > report["window"]:
                faults.append(f"{name}: the page is {report['page']} pixels wide, past the window's {report['window']}")
            print(f"{name}: {len(report['pictures'])} pictures measured; {report['page']} of {report['window']} pixels wide")
    return verdict(faults)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
