"""The two time fields typed with real key presses: repaired on the spot, mirrored into the
taskbar text while stopped, and the clock stopping on the repaired stop text."""

import re

import harness

NOTICE = r"^Velorina$"


def test_typed_times_are_repaired_and_the_clock_stops_on_them():
    with harness.App() as app:
        app.activate()
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 10, "the stopped clock")

        # START has the first focus; the start field follows it, then the stop field.
        harness.key("Tab", "Home")
        harness.type_text("009")  # 00:90.0: the tens of seconds are capped at 5
        harness.wait_until(lambda: app.icon_name() == "00:50.0 - Velorina", 10,
                           "the repaired start text in the taskbar")

        # Every taskbar text from here until the clock runs, as X reports each change: the
        # keys are handled in order, so the clock's first running text comes after the
        # program handled every key typed into the stop field.
        spy = harness.PropertySpy(app.window, "_NET_WM_ICON_NAME")
        harness.key("Tab", "Home")
        harness.type_text("00915")  # 00:99.9 is repaired to 00:59.9, then 1 and 5 follow
        harness.key("shift+Tab", "shift+Tab")  # back to START
        # The stop field shows nothing elsewhere: the taskbar still has the start text.
        assert app.icon_name() == "00:50.0 - Velorina", app.icon_name()

        harness.key("space")
        harness.wait_until(lambda: re.match(r"^00:5\d - Velorina$", app.icon_name() or ""), 10,
                           "the clock to run")
        seen = spy.values()
        first_run = next(i for i, text in enumerate(seen) if re.match(r"^00:5\d - Velorina$", text or ""))
        assert seen[:first_run] and set(seen[:first_run]) == {"00:50.0 - Velorina"}, seen
        box = harness.wait_window_named(NOTICE, 30)
        assert app.icon_name() == "00:51.5 - Velorina", app.icon_name()
        harness.xdotool("windowactivate", "--sync", box)
        harness.key("Return")
        harness.wait_until(lambda: not harness.windows_named(NOTICE), 10, "the notice to close")
        # A fresh break follows the game.
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 10, "the fresh break")


if __name__ == "__main__":
    harness.main([test_typed_times_are_repaired_and_the_clock_stops_on_them])
