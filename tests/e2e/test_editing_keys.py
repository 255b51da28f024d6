"""The system-wide shortcuts leave the editing keys to the program that has the keyboard:
Ctrl+S and Ctrl+Z reach a text window of another program while Velorina runs, and neither
sounds the horn nor opens the match window; the horn, the match window and the period have
keys of their own."""

import os
import re
import subprocess
import threading

import harness

# Every cue the program plays is written to its output, at the info level of its category.
CUES = {"QT_LOGGING_RULES": "velorina.sound.info=true"}
MATCH = "^Velorina - zápas$"
PANEL_HEIGHT = 107  # the control panel along the bottom of the client area
KEY = re.compile(r"state (0x[0-9a-f]+), keycode \d+ \(keysym 0x[0-9a-f]+, (\w+)\)")
CONTROL_MASK = 0x4


class Editor(harness._Helper):
    """Another program's window that has the keyboard focus and notes every key it gets, as
    an editor would save on Ctrl+S: xev, which prints each event (line-buffered through
    stdbuf, as its output is a pipe)."""

    def __init__(self):
        harness.ensure_display()
        title = "editor-%d-%d" % (os.getpid(), id(self))
        self.process = subprocess.Popen(["stdbuf", "-oL", "xev", "-name", title, "-geometry", "300x200+700+500",
                                         "-event", "keyboard"],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                        encoding="latin-1")
        self.lines = []
        self.reader = threading.Thread(target=lambda: self.lines.extend(self.process.stdout), daemon=True)
        self.reader.start()
        try:
            self.window = harness.wait_window_named("^%s$" % re.escape(title), 10)
            self.focus()
        except BaseException:
            self.close()
            raise

    def focus(self):
        harness.xdotool("windowactivate", "--sync", self.window)
        harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(self.window), 10,
                           "focus on the editor")

    def presses(self):
        """The keys pressed with Ctrl held that the window got, in order: ["s", "z"]."""
        seen, event = [], None
        for line in list(self.lines):
            if line.endswith("event,") or " event, " in line:
                event = line.split(" ", 1)[0]
            match = KEY.search(line)
            if match and event == "KeyPress" and int(match.group(1), 16) & CONTROL_MASK:
                seen.append(match.group(2))
        return seen


def horns(app):
    return app.output().count("velorina.sound: cue horn")


def panel_hidden(shot):
    band = shot.crop(0, shot.height - PANEL_HEIGHT + 12, shot.width, PANEL_HEIGHT - 12)
    colours = {}
    for y in range(0, band.height, 3):
        for x in range(0, band.width, 3):
            colour = band.pixel(x, y)
            colours[colour] = colours.get(colour, 0) + 1
    return max(colours.values()) > 0.97 * sum(colours.values())


def test_editing_keys_reach_the_editor():
    with harness.App(env=CUES) as app:
        app.wait_painted()
        with Editor() as editor:
            shown = app.screenshot()
            assert not panel_hidden(shown)
            # Ctrl+Q after them is Velorina's: once the panel hides, the two before it have
            # been through too, in the order pressed.
            harness.key("ctrl+s", "ctrl+z", "ctrl+q")
            harness.wait_until(lambda: panel_hidden(app.screenshot()), 15, "Ctrl+Q to hide the panel")
            harness.wait_until(lambda: editor.presses()[:2] == ["s", "z"], 15,
                               "Ctrl+S and Ctrl+Z in the editor")
            assert "q" not in editor.presses(), editor.presses()
            assert horns(app) == 0, app.output()
            assert harness.windows_named(MATCH) == [], "Ctrl+Z opened the match window"
            harness.key("ctrl+q")
            harness.wait_until(lambda: app.screenshot() == shown, 15, "Ctrl+Q to restore the panel")

            # The horn and the match window on their own keys, from the same editor.
            harness.key("ctrl+F10")
            harness.wait_until(lambda: horns(app) == 1, 15, "Ctrl+F10 to sound the horn")
            harness.key("ctrl+F11")
            harness.wait_window_named(MATCH, 15)
            assert editor.presses()[:2] == ["s", "z"] and len(editor.presses()) == 2, editor.presses()
            assert harness.xdotool("getactivewindow") == str(editor.window), "the focus moved"


def test_period_keys_step_the_period():
    with harness.ServerKeysReleased(), harness.App() as app:
        app.wait_painted()
        with Editor():
            first = app.screenshot()
            harness.key("ctrl+F7")
            second = harness.wait_until(lambda: (lambda shot: shot if shot != first else None)(app.screenshot()),
                                        15, "Ctrl+F7 to raise the period")
            harness.key("ctrl+F7")
            harness.wait_until(lambda: app.screenshot() not in (first, second), 15,
                               "Ctrl+F7 to raise the period again")
            harness.key("ctrl+alt+F7")
            harness.wait_until(lambda: app.screenshot() == second, 15, "Ctrl+Alt+F7 to lower the period")
            harness.key("ctrl+alt+F7")
            harness.wait_until(lambda: app.screenshot() == first, 15, "Ctrl+Alt+F7 to lower it again")


def test_period_down_also_on_ctrl_shift():
    # Where the keymap makes Ctrl+Alt+F7 a terminal switch, Ctrl+Shift+F7 stands in for it.
    with harness.App() as app:
        app.wait_painted()
        with Editor():
            first = app.screenshot()
            harness.key("ctrl+F7")
            harness.wait_until(lambda: app.screenshot() != first, 15, "Ctrl+F7 to raise the period")
            harness.key("ctrl+shift+F7")
            harness.wait_until(lambda: app.screenshot() == first, 15, "Ctrl+Shift+F7 to lower the period")


if __name__ == "__main__":
    harness.main([
        test_editing_keys_reach_the_editor,
        test_period_keys_step_the_period,
        test_period_down_also_on_ctrl_shift,
    ])
