"""A whole match as an operator works it, one scenario per stage of the program's growth.

Periods are kept short through the settings file: a game of 3 s, a break of 2 s and a
timeout of 1 s, all counting up, on a navy background. Everything is driven with real X
input and read back through X (caption, taskbar text, screenshots, message boxes' captions)
and through the settings file the program saves."""

import configparser
import os
import re
import shutil
import tempfile

import harness

NAVY = (0, 0, 0x80)
SETTINGS = (
    "[Velorina]\r\n"
    "HraCas=00:03.0\r\nHraPozpatkuAN=0\r\n"
    "TimeoutCas=00:01.0\r\nTimeoutPozpatkuAN=0\r\n"
    "PrestavkaCas=00:02.0\r\nPrestavkaPozpatkuAN=0\r\n"
    "BarvaPozadi=000080\r\n"
)
END_NOTICE = r"^Velorina$"
QUESTION = r"^Velorina 1\.0\.0\.36 - dotaz$"
INFORMATION = r"^Velorina 1\.0\.0\.36 - informace$"
PANEL = 107  # height of the control panel


def title(text):
    return "%s - Velorina" % text


def close_box(pattern, answer="Return"):
    box = harness.wait_window_named(pattern, 20)
    harness.xdotool("windowactivate", "--sync", box)
    harness.key(answer)
    harness.wait_until(lambda: box not in harness.windows_named(pattern), 10, "the box to close")


def run_to_end(app, start_title, end_text):
    """Starts the clock from START and waits for the end of the period and its notice."""
    assert app.icon_name() == title(start_title), app.icon_name()
    app.activate()
    harness.key("space")
    harness.wait_window_named(END_NOTICE, 30)
    # The clock stopped on the stop text, which the taskbar shows with its tenths.
    assert app.icon_name() == title(end_text), app.icon_name()
    close_box(END_NOTICE)


def region(app, rect):
    x, y, w, h = rect
    gx, gy, _, _ = app.geometry()
    return harness.screenshot((gx + x, gy + y, w, h)).data


def control_panel_top(app):
    return app.geometry()[3] - PANEL


def test_match():
    folder = tempfile.mkdtemp(prefix="velorina-acceptance-")
    try:
        with open(os.path.join(folder, "velorina.ini"), "w", newline="") as f:
            f.write(SETTINGS)
        play_the_match(folder)
        restart_with_saved_settings(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def play_the_match(folder):
    with harness.App(folder=folder) as app:
        # Program entry and settings loading: the caption names the file, the taskbar the
        # clock, and the window opens at the configured client size.
        assert app.caption() == "Velorina %s - velorina.ini" % harness.VERSION, app.caption()
        assert app.icon_name() == title("00:00.0"), app.icon_name()
        _, _, width, height = app.geometry()
        assert (width, height) == (926, 359), (width, height)

        # Layout and appearance: the display area shows the configured background, the
        # control panel below it keeps its own colour.
        shot = app.screenshot()
        assert shot.pixel(width // 2, 60) == NAVY, shot.pixel(width // 2, 60)
        assert shot.pixel(width // 2, height - 3) != NAVY
        shot.save("acceptance-start")

        # Clock core and kinds of time: the game runs to its end, the break follows, and
        # after the break a fresh game period.
        run_to_end(app, "00:00.0", "00:03.0")
        run_to_end(app, "00:00.0", "00:02.0")  # the break
        assert app.icon_name() == title("00:00.0")

        # A timeout in the middle of the game: the game is left stopped, Ctrl+T shows a
        # fresh timeout, and its end brings the game back where it was left.
        app.activate()
        harness.key("space")
        harness.wait_until(lambda: re.match(r"00:01 - Velorina", app.icon_name() or ""), 10, "a second of play")
        harness.key("space")
        left_at = harness.wait_until(lambda: re.match(r"00:0\d\.\d - Velorina$", app.icon_name() or "") and app.icon_name(),
                                     10, "the stopped game")
        with harness.OtherClient():
            harness.key("ctrl+t")
            harness.wait_until(lambda: app.icon_name() == title("00:00.0"), 10, "the timeout")
        run_to_end(app, "00:00.0", "00:01.0")
        assert app.icon_name() == left_at, (app.icon_name(), left_at)

        # Time text correction: a seconds digit above 5 typed over the start field is capped.
        top = control_panel_top(app)
        app.click(11 + 103 + 30, top + 5 + 32 + 14)
        harness.key("Home")
        harness.type_text("00900")
        harness.wait_until(lambda: app.icon_name() == title("00:50.0"), 10, "the corrected start text")

        # Counters and hotkeys from another program: the home score moves and comes back.
        home_score = (0, 20, width // 3, 80)
        before = region(app, home_score)
        with harness.OtherClient():
            harness.key("ctrl+d")
            harness.wait_until(lambda: region(app, home_score) != before, 10, "the home score to change")
            harness.key("ctrl+alt+d")
            harness.wait_until(lambda: region(app, home_score) == before, 10, "the home score to come back")

            # Digit size by hotkey: the clock grows and shrinks back.
            clock = (width // 4, 130, width // 2, 100)
            clock_before = region(app, clock)
            harness.key("ctrl+Up")
            harness.wait_until(lambda: region(app, clock) != clock_before, 10, "bigger digits")
            harness.key("ctrl+Down")
            harness.wait_until(lambda: region(app, clock) == clock_before, 10, "the digits as before")

            # Hiding the control panel leaves a band of the background colour.
            harness.key("ctrl+q")
            harness.wait_until(lambda: app.screenshot().pixel(width // 2, height - 50) == NAVY, 10, "the hidden panel")
            harness.key("ctrl+q")
            harness.wait_until(lambda: app.screenshot().pixel(width // 2, height - 50) != NAVY, 10, "the panel back")

        # Saving: the confirmation, then the notice; the file holds the kinds' lengths.
        app.activate()
        top = control_panel_top(app)
        app.click(647 + 178 + 37, top + 5 + 11 + 12)
        close_box(QUESTION, "alt+a")  # Ano
        close_box(INFORMATION)
        saved = configparser.ConfigParser()
        saved.optionxform = str
        saved.read_string(app.ini_text())
        values = saved["Velorina"]
        assert values["HraCas"] == "00:03.0", dict(values)
        assert values["TimeoutCas"] == "00:01.0"
        assert values["PrestavkaCas"] == "00:02.0"
        assert values["BarvaPozadi"] == "000080"
        assert values["OknoSirka"] == "926" and values["OknoVyska"] == "359", dict(values)
        assert values["Velikost"] == "30"


def restart_with_saved_settings(folder):
    with harness.App(folder=folder) as app:
        assert app.caption() == "Velorina %s - velorina.ini" % harness.VERSION, app.caption()
        _, _, width, height = app.geometry()
        assert (width, height) == (926, 359), (width, height)
        assert app.screenshot().pixel(width // 2, 60) == NAVY
        # The saved lengths are back: a game of 3 s ends at 00:03.0.
        run_to_end(app, "00:00.0", "00:03.0")


if __name__ == "__main__":
    harness.main([test_match])
