"""The running clock seen from outside: started and stopped from the keyboard, read back
from the taskbar text, and the end of a period with its notice."""

import re
import subprocess

import harness

NOTICE = r"^Velorina$"  # the end-of-period notice carries the bare application name


def running_tenths(text):
    """Tenths of a running clock's taskbar text MM:SS, or None for any other text."""
    m = re.match(r"^(\d\d):(\d\d) - Velorina$", text or "")
    return int(m.group(1)) * 600 + int(m.group(2)) * 10 if m else None


def stopped_tenths(text):
    """Tenths of a stopped clock's taskbar text MM:SS.T, or None for any other text."""
    m = re.match(r"^(\d\d):(\d\d)\.(\d) - Velorina$", text or "")
    return int(m.group(1)) * 600 + int(m.group(2)) * 10 + int(m.group(3)) if m else None


def viewable(window):
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True).stdout
    return "IsViewable" in out


def test_space_runs_and_stops_the_clock():
    with harness.App() as app:
        app.activate()
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 10, "the stopped clock")

        harness.key("space")  # START has the first focus
        harness.wait_until(lambda: (running_tenths(app.icon_name()) or 0) >= 10, 20,
                           "the clock to run a second")
        harness.key("space")
        stopped = harness.wait_until(lambda: stopped_tenths(app.icon_name()), 10, "the clock to stop")
        assert 10 <= stopped < 3000, stopped

        # Started again, it goes on from the value it stopped at.
        harness.key("space")
        # The taskbar shows whole seconds while running: two of them past the stopped value's
        # second are more than a second past the value itself.
        harness.wait_until(lambda: (running_tenths(app.icon_name()) or 0) >= stopped // 10 * 10 + 20,
                           20, "the clock to run on")
        harness.key("space")
        again = harness.wait_until(lambda: stopped_tenths(app.icon_name()), 10, "the clock to stop")
        assert again >= stopped + 10, (stopped, again)


def test_game_counting_down_ends_with_the_notice():
    ini = "[Velorina]\r\nHraCas=00:02.0\r\nHraPozpatkuAN=1\r\n"
    with harness.App(ini=ini) as app:
        app.activate()
        harness.wait_until(lambda: app.icon_name() == "00:02.0 - Velorina", 10, "the game's length")
        harness.key("space")
        harness.wait_until(lambda: running_tenths(app.icon_name()) is not None, 10, "the clock to run")
        # Minimised, the window comes back at the end of the period.
        harness.xdotool("windowminimize", app.window)
        harness.wait_until(lambda: not viewable(app.window), 10, "the window to be minimised")

        box = harness.wait_window_named(NOTICE, 30)
        assert app.icon_name() == "00:00.0 - Velorina", app.icon_name()
        harness.wait_until(lambda: viewable(app.window), 10, "the window to be restored")

        harness.xdotool("windowactivate", "--sync", box)
        harness.key("Return")
        harness.wait_until(lambda: not harness.windows_named(NOTICE), 10, "the notice to close")

        # A fresh break follows; it counts up from zero, past the game's length.
        app.activate()
        harness.key("space")
        harness.wait_until(lambda: (running_tenths(app.icon_name()) or 0) >= 30, 20,
                           "the break to count up")
        harness.key("space")
        harness.wait_until(lambda: stopped_tenths(app.icon_name()), 10, "the clock to stop")


def test_start_while_the_timeout_notice_is_open():
    """Ctrl+Space from another program while KONEC TIMEOUTU is open closes the notice and
    runs the game on from where it was left, instead of the ended timeout."""
    ini = "[Velorina]\r\nTimeoutCas=00:02.0\r\nTimeoutPozpatkuAN=0\r\n"
    with harness.App(ini=ini) as app, harness.OtherClient() as other:
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 10, "the stopped clock")
        other.focus()  # in case the window manager handed the focus on late
        harness.key("ctrl+space")
        harness.wait_until(lambda: (running_tenths(app.icon_name()) or 0) >= 30, 20,
                           "the game to run three seconds")
        harness.key("ctrl+space")
        left = harness.wait_until(lambda: stopped_tenths(app.icon_name()), 10, "the game to stop")

        harness.key("ctrl+t")
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 10, "the timeout")
        harness.key("ctrl+space")
        harness.wait_window_named(NOTICE, 30)
        # The notice takes the focus; the operator's other program takes it back.
        other.focus()

        harness.key("ctrl+space")
        harness.wait_until(lambda: not harness.windows_named(NOTICE), 15, "the notice to close")
        # The game runs on from its own value: never below the second it was left at.
        first = harness.wait_until(lambda: running_tenths(app.icon_name()), 15, "the game to run")
        assert first >= left // 10 * 10, (left, first)
        harness.wait_until(lambda: (running_tenths(app.icon_name()) or 0) >= left // 10 * 10 + 20, 20,
                           "the game to run on")
        assert not harness.windows_named(NOTICE), "a second notice"
        harness.key("ctrl+space")
        again = harness.wait_until(lambda: stopped_tenths(app.icon_name()), 10, "the game to stop")
        assert again > left + 10, (left, again)


if __name__ == "__main__":
    harness.main([test_space_runs_and_stops_the_clock, test_game_counting_down_ends_with_the_notice,
                  test_start_while_the_timeout_notice_is_open])
