"""What the Windows program raised for a screen reader under Wine, as the UI
Automation recorder inside it (uia_recorder.cpp) wrote it down, one JSON
object a line, read for wine_screen_reader_check.py.

    record = Record(path, deadline)
    since = len(record.entries)
    record.wait_for(lambda entry: entry.get("settled") == 3, "key 3 settled", since)
    announcements(record.entries[since:])   # notifications raised, in order
    focus_changes(record.entries[since:])   # the elements that took the focus, as read then
    sentences("Ошибка. Ошибок: 1")          # ["Ошибка", "Ошибок: 1"]
    review_problems(review)                 # what a review meets that a pupil does not see
"""

import collections
import json
import re
import time

from desktop_check import CheckFailed, GrowingFile

# UI Automation's ids (UIAutomationClient.h), those the check reads.
FOCUS_CHANGED = 20005
STATUS_BAR = 50017

WAIT_SECONDS = 60


class Record:
    """The recorder's file, read as it grows."""

    def __init__(self, path, deadline):
        self.file = GrowingFile(path)
        self.deadline = deadline
        self.entries = []

    def read(self):
        for line in self.file.new_lines():
            entry = json.loads(line)
            if "failure" in entry:
                raise CheckFailed(f"the UI Automation recorder failed: {entry['failure']}")
            self.entries.append(entry)

    def wait_for(self, test, what, since=0, seconds=WAIT_SECONDS):
        """The index of the first entry from `since` on that passes the test."""
        until = min(self.deadline, time.monotonic() + seconds)
        while True:
            self.read()
            for index in range(since, len(self.entries)):
                if test(self.entries[index]):
                    return index
            if time.monotonic() > until:
                raise CheckFailed(f"the recorder wrote nothing within {seconds} s that says {what}")
            time.sleep(0.05)


def announcements(entries):
    """The texts raised to be spoken wherever the focus is: UI Automation
    notifications. (Qt 6.4 raises a value change instead only where Windows
    has no notifications, before Windows 10 1709; the recorder has them.)"""
    return [entry["notification"] for entry in entries if "notification" in entry]


def focus_changes(entries):
    return [entry["element"] for entry in entries if entry.get("event") == FOCUS_CHANGED]


def sentences(text):
    """A text as a screen reader speaks it, sentence by sentence: a period
    before a space or a line's end parts two, as does a line's end."""
    parts = re.split(r"\.\s+|\n+", text.strip())
    return [part.strip().rstrip(".") for part in parts if part.strip().rstrip(".")]


def _apart(area, window):
    """Whether the area lies wholly outside the window."""
    left, top, width, height = area
    window_left, window_top, window_width, window_height = window
    return (left + width <= window_left or top + height <= window_top
            or left >= window_left + window_width or top >= window_top + window_height)


def review_problems(review):
    """What a screen reader's review of a window meets that a pupil does not
    see: a status bar, anything wholly outside the window, a text twice. The
    review meets every element not reported offscreen; counts that happen to
    be equal (the question number and the error count) are no text twice."""
    window, elements = review[0], [e for e in review[1:] if not e["offscreen"]]
    problems = []
    for element in elements:
        if element["controlType"] == STATUS_BAR:
            problems.append(f"a status bar at {element.get('rect')}")
        elif element.get("rect") and _apart(element["rect"], window["rect"]):
            problems.append(f"{element['name']!r} at {element['rect']}, wholly outside "
                            f"the window at {window['rect']}")
    worded = collections.Counter(e["name"] for e in elements
                                 if e["name"] and re.search(r"[^\W\d_]", e["name"]))
    problems += [f"{name!r} {count} times" for name, count in worded.items() if count > 1]
    return problems
