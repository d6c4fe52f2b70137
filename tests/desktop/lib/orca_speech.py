"""Orca run privately for a check, and what it says, read as it says it.

    home = private_home(root)               # speech into libao's null sink
    start_orca(debug_path, environment, output)
    speech = Speech(debug_path, deadline)
    speech.expect("Ошибка")                 # the next utterance that says it
"""

import os
import re
import subprocess
import time

from desktop_check import CheckFailed, GrowingFile, log

WAIT_SECONDS = 15
QUIET_SECONDS = 1.5

# Orca started as /usr/bin/orca --debug-file=FILE starts it, less the check
# that ends it when another Orca of the same user runs anywhere on the machine
# (found by process name), which would fail two of these runs side by side
# and a developer's own screen reader. It goes through Orca's own modules as
# each Orca's /usr/bin/orca does: Orca 3.38 (Debian 11) and 43 (Debian 12)
# through orca.orca, its main() and getSettingsManager(); Orca 48 (Debian 13),
# known by its debugging_tools_manager, imports its managers in the order its
# own start does (they import each other) and takes the settings manager from
# settings_manager.get_manager(). The debug file is line-buffered, so that
# each line Orca writes is there to read at once, and added to, so that a
# restarted Orca goes on where the last one ended.
ORCA = """
import importlib.util
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "a", buffering=1)
if importlib.util.find_spec("orca.debugging_tools_manager"):
    from orca import debugging_tools_manager, messages, settings, script_manager
    from orca import settings_manager
    manager = settings_manager.get_manager()
    manager.activate(None, {})
    sys.path.insert(0, manager.get_prefs_dir())
    from orca import orca
else:
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(None, {})
    sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""

# What Orca speaks, and after it its voice: {'established': False} in Orca
# 3.38 and 43, with the voice's family after it in Orca 48.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\[?\{'established': \w+[,}]")
# Orca queues what it is told of and takes it from the queue to present it;
# what it ignores on arrival (the clock's ticks, up to Orca 43) is neither.
# Orca 48 queues the clock's ticks too, a new number a second: those are no
# work to wait for.
QUEUE_WORK = re.compile(r" - EVENT MANAGER: (Queueing|Dequeued) ")
CLOCK_TICK = re.compile(r"object:property-change:accessible-name for \[label: '\d+'\]")
# Orca 48's speech generator keeps what it has read of an object's description
# and clears all it keeps every 2 s on a clock of its own, whatever changed in
# between (Generator._clear_stored_data; Orca 43 keeps none). A description
# told changed is heard as it is now only once Orca has cleared that since.
DESCRIPTION_CHANGE = " - EVENT MANAGER: object:property-change:accessible-description for "
GENERATOR_CLEARED = " - GENERATOR: Clearing cache."
# Orca speaks of the focus before its start has finished: Orca 48 then sets
# its scripts and key bindings up anew, and a key pressed before its main
# loop runs reaches it only as the loop starts, and now and then goes lost
# (a press of "Начать тест" after which nothing of the press reached Orca).
# Orca 3.38, 43 and 48 each say when their main loop starts, in words of
# their own.
MAIN_LOOP = re.compile(r" - ORCA: Starting (registry|ATSPI registry|Atspi main event loop)")


def orca_version():
    """The major version of the Orca installed (3 for 3.38), 0 without one."""
    try:
        from orca import orca_platform
    except ImportError:
        return 0
    return int(orca_platform.version.split(".")[0])


def said(utterance, text):
    """Orca ends what it reads with a full stop of its own."""
    return utterance.rstrip(". ") == text.rstrip(". ")


class Speech:
    """What Orca has spoken, read from its debug file as it grows."""

    def __init__(self, path, deadline, parts=None):
        """parts: what one utterance holds, as separate utterances."""
        self.file = GrowingFile(path)
        self.parts = parts or (lambda utterance: [utterance])
        self.deadline = deadline
        self.heard = []
        self.cursor = 0  # expectations are met in order, after this index
        self.last_queue_work = time.monotonic()
        self.keeps_descriptions = orca_version() >= 48
        self.stale_description = False
        self.starts = 0  # how often an Orca's main loop has started

    def read(self):
        lines = self.file.new_lines()
        if any(QUEUE_WORK.search(line) and not CLOCK_TICK.search(line) for line in lines):
            self.last_queue_work = time.monotonic()
        for line in lines:
            if self.keeps_descriptions and DESCRIPTION_CHANGE in line:
                self.stale_description = True
            elif GENERATOR_CLEARED in line:
                self.stale_description = False
            elif MAIN_LOOP.search(line):
                self.starts += 1
            match = SPEECH.search(line)
            if match:
                for part in self.parts(match[1]):
                    self.heard.append(part)
                    log("heard", part)

    def wait_for(self, test, since, what, seconds=WAIT_SECONDS):
        """The index of the first utterance from `since` on that passes the
        test, waiting for it to be spoken."""
        found = []

        def spoken():
            found.extend(i for i in range(since, len(self.heard)) if test(self.heard[i]))
            return bool(found)

        self.wait_until(spoken, f"say {what}", seconds)
        return found[0]

    def wait_until(self, condition, what, seconds=WAIT_SECONDS):
        """Reads on until the condition holds."""
        end = min(time.monotonic() + seconds, self.deadline)
        while True:
            self.read()
            if condition():
                return
            if time.monotonic() >= end:
                raise CheckFailed(f"Orca did not {what} within {seconds} s")
            time.sleep(0.05)

    def descriptions_current(self):
        """Waits until Orca would read every description as it is now: with
        Orca 48, until it has cleared what it kept of the descriptions since
        the last one changed; at once with any other Orca."""
        self.wait_until(lambda: not self.stale_description,
                        "clear what it kept of the descriptions")

    def expect(self, text, what=None, prefix=False):
        """The next utterance that says the text, or begins with it, after the
        last one expected."""
        def test(utterance):
            return utterance.startswith(text) if prefix else said(utterance, text)

        index = self.wait_for(test, self.cursor, what or repr(text))
        self.cursor = index + 1
        log("ok", f"heard {what or repr(text)}")
        return index

    def caught_up(self, what, seconds, quiet=QUIET_SECONDS):
        """Waits until Orca has had nothing queued or taken from its queue
        for a while. Orca 43 drops notifications away from the focus while
        over 50 events wait, so a check that drives the program faster than
        Orca reads it lets Orca catch up before listening again."""
        start = time.monotonic()
        end = min(start + seconds, self.deadline)
        while True:
            self.read()
            now = time.monotonic()
            if now - self.last_queue_work >= quiet:
                log("did", f"let Orca catch up {what} ({now - start:.1f} s)")
                return
            if now >= end:
                raise CheckFailed(f"Orca was still busy with its events {what} after {seconds} s")
            time.sleep(0.05)

    def settle(self, seconds=QUIET_SECONDS):
        """Lets Orca finish what it has to say about the last key."""
        time.sleep(seconds)
        self.read()

    def mark(self):
        self.read()
        return len(self.heard)


def start_orca(debug_path, environment, output):
    log("did", "started Orca")
    return subprocess.Popen(["/usr/bin/python3", "-c", ORCA, debug_path],
                            env=environment, stdout=output, stderr=subprocess.STDOUT,
                            stdin=subprocess.DEVNULL)


def private_home(root):
    """A home in which speech-dispatcher speaks Russian into libao's null sink."""
    home = os.path.join(root, "home")
    speechd = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(speechd)
    with open("/etc/speech-dispatcher/speechd.conf", encoding="utf-8") as system:
        config = system.read()
    with open(os.path.join(speechd, "speechd.conf"), "w", encoding="utf-8") as own:
        own.write(config + '\nAudioOutputMethod "libao"\nDefaultLanguage "ru"\n')
    with open(os.path.join(home, ".libao"), "w", encoding="utf-8") as libao:
        libao.write("default_driver=null\n")
    return home


def russian_locale(root):
    """A folder for LOCPATH holding ru_RU.UTF-8, which Debian 12 does not
    generate by default, made from the sources of the locales package."""
    folder = os.path.join(root, "locales")
    os.makedirs(folder)
    made = subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8",
                           os.path.join(folder, "ru_RU.UTF-8")],
                          capture_output=True, text=True)
    if made.returncode not in (0, 1):  # 1: made, with warnings
        raise CheckFailed(f"localedef could not make ru_RU.UTF-8: {made.stderr.strip()}")
    return folder
