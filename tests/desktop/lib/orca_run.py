"""One run of the real Orca beside the program for orca_check.py: openbox, the
program and Orca on the private display, in the C or a Russian locale, and a
pupil at the keyboard.

    session = OrcaSession(root, "ru", deadline)   # or "c"
    session.start_orca(); session.start_program(path)
    pupil = Pupil(session.speech)
    pupil.key("Tab", "Выход push button.")       # and wait for Orca to say it
    session.close()
"""

import itertools
import os
import re
import subprocess
import time

from desktop_check import (CheckFailed, applications_of, atspi, log, wait_for,
                           window_manager_command, window_manager_running)
from orca_speech import Speech, private_home, russian_locale, said, start_orca
from program_texts import TITLES

# What Orca says when it starts, in each locale the check runs it in.
LOCALES = {"c": ("C.UTF-8", "Screen reader on."),
           "ru": ("ru_RU.UTF-8", "Чтение с экрана включено.")}
NUMERAL_RUN = re.compile(r"[0-9A-F]{2,}|[0-9A-F],[0-9A-F]")


def digit_runs(text):
    """Digits that a voice reads together, as an amount or a decimal fraction."""
    return NUMERAL_RUN.findall(text)


class OrcaSession:
    def __init__(self, root, locale, deadline, parts=None):
        """parts: what one utterance of Orca's holds, as separate utterances
        (Speech)."""
        self.locale = locale
        self.deadline = deadline
        home = private_home(os.path.join(root, locale))
        language, self.on_message = LOCALES[locale]
        self.environment = dict(os.environ, HOME=home, LANG=language, LC_ALL=language,
                                XDG_CONFIG_HOME=os.path.join(home, ".config"),
                                XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                                XDG_CACHE_HOME=os.path.join(home, ".cache"))
        if locale == "ru":
            self.environment.update(LOCPATH=russian_locale(os.path.join(root, locale)),
                                    LANGUAGE="ru")
        for name in ("QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                     "NO_AT_BRIDGE", "SPEECHD_ADDRESS"):
            self.environment.pop(name, None)
        self.debug_file = os.path.join(root, locale, "orca-debug.out")
        self.speech = Speech(self.debug_file, deadline, parts)
        self.output = open(os.path.join(root, locale, "output.log"), "w+b")
        self.orca = None
        self.processes = [self._start(window_manager_command("openbox"))]
        self._wait_for_window_manager()

    def _start(self, command, environment=None, name=None):
        log("did", "started " + (name or " ".join(command)))
        return subprocess.Popen(command, env=environment or self.environment,
                                stdout=self.output, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL)

    def _wait_for_window_manager(self):
        while time.monotonic() < self.deadline:
            if window_manager_running():
                return
            time.sleep(0.05)
        raise CheckFailed("openbox did not start")

    def start_program(self, path):
        """The program, once its main window is on the screen."""
        program = self._start([path], dict(self.environment, QT_QPA_PLATFORM="xcb"), path)
        self.processes.append(program)
        while time.monotonic() < self.deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(program.pid), "--class", "kronthal"],
                                   capture_output=True, text=True)
            if found.stdout.strip():
                return program
            if program.poll() is not None:
                raise CheckFailed(f"the program ended with status {program.returncode}")
            time.sleep(0.05)
        raise CheckFailed("the program's window did not appear")

    def start_orca(self):
        """Orca, once it says it is on and its start has finished."""
        since = self.speech.mark()
        starts = self.speech.starts
        self.orca = start_orca(self.debug_file, self.environment, self.output)
        self.processes.append(self.orca)
        self.speech.wait_for(lambda u: u == self.on_message, since, "that it is on", 30)
        self.speech.wait_until(lambda: self.speech.starts > starts, "start its main loop", 30)

    def restart_orca(self):
        """Orca stopped and started again while the program runs: heard on."""
        self.orca.terminate()
        try:
            self.orca.wait(10)
        except subprocess.TimeoutExpired:
            # Orca 43 now and then hangs on its way out; a pupil's desktop
            # would end it the same way.
            self.orca.kill()
            self.orca.wait()
        log("did", "stopped Orca")
        since = self.speech.mark()
        self.start_orca()
        # "frame." up to Orca 43, "frame" in Orca 48.
        self.speech.wait_for(lambda u: said(u, TITLES["main"] + " frame"), since,
                             "the program's window after the restart", 30)
        self.speech.settle()

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes = []

    def print_output(self):
        self.output.seek(0)
        text = self.output.read().decode("utf-8", "replace").strip()
        if text:
            # Qt repeats a warning for every key that waited too long for Orca.
            lines = []
            for line, run in itertools.groupby(text.splitlines()):
                times = sum(1 for _ in run)
                lines.append(line if times == 1 else f"{line}  [{times} times]")
            print("--- output of openbox, Orca and the program (last 40 lines) ---")
            print("\n".join(lines[-40:]))


class Buttons:
    """The program's main window driven through its accessible actions, as a
    switch or a test robot does: no keys, so neither Orca nor the
    accessibility bus's key handling sits between the presses. A press acts a
    moment later (Qt animates it), so each step waits for what it shows."""

    def __init__(self, pid, names, labels):
        Atspi = atspi()
        app = wait_for(lambda: next(iter(applications_of(pid)), None), 15)
        if app is None:
            raise CheckFailed("the program is not on the accessibility bus")
        window = next(app.get_child_at_index(i) for i in range(app.get_child_count())
                      if app.get_child_at_index(i).get_name() == TITLES["main"])
        found = {}
        stack = [window]
        while stack:
            node = stack.pop()
            role = node.get_role()
            if role == Atspi.Role.PUSH_BUTTON and node.get_name() in names:
                found[node.get_name()] = node
            elif role == Atspi.Role.TEXT:
                found["answer"] = node
            elif role == Atspi.Role.LABEL and node.get_description() in labels:
                found[node.get_description()] = node
            stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
        self.found = found

    def press(self, name, then_label, shows):
        self.found[name].do_action(0)
        label = self.found[then_label]

        def shown():
            label.clear_cache()
            return shows(label.get_name())

        if not wait_for(shown, 15, 0.02):
            raise CheckFailed(f"{name!r} pressed, the label {then_label!r} did not change")

    def answer(self, text):
        self.found["answer"].set_text_contents(text)


class Pupil:
    """Presses keys and waits for Orca to say where the focus went."""

    def __init__(self, speech):
        self.speech = speech

    def key(self, key, then_focused=None):
        # What the key makes Orca read, it reads as it stands now.
        self.speech.descriptions_current()
        since = self.speech.mark()
        subprocess.run(["xdotool", "key", key], check=True)
        if then_focused:
            self.speech.wait_for(lambda u: u == then_focused, since, repr(then_focused))
        return since

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
        log("did", f"typed {text!r}")

    def tab_to(self, *focus_steps, backwards=False):
        for focused in focus_steps:
            self.key("shift+Tab" if backwards else "Tab", focused)
