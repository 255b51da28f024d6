"""The program's life under a real window manager: titles at start, the close question."""

import re
import time

import harness

QUESTION = r"^Velorina 1\.0\.0\.36 - ukon.+en.+ aplikace$"


def clock_tenths(text):
    m = re.match(r"(\d\d):(\d\d)(?:\.(\d))? - Velorina$", text or "")
    assert m, "not a clock title: %r" % text
    return int(m.group(1)) * 600 + int(m.group(2)) * 10 + int(m.group(3) or 0)


def test_titles_at_start():
    with harness.App() as app:
        assert app.caption() == "Velorina %s - velorina.ini (nenalezen)" % harness.VERSION, app.caption()
        assert app.icon_name() == "00:00.0 - Velorina", app.icon_name()


def test_settings_file_named_in_caption():
    with harness.App(ini="[Velorina]\r\nHraCas=10:00.0\r\n") as app:
        assert app.caption() == "Velorina %s - velorina.ini" % harness.VERSION, app.caption()


def test_no_keeps_the_clock_running_and_yes_closes():
    with harness.App() as app:
        app.activate()
        harness.key("space")  # START has the first focus
        harness.wait_until(lambda: app.icon_name() != "00:00.0 - Velorina", 10, "the clock to run")

        harness.key("alt+F4")
        box = harness.wait_window_named(QUESTION)
        before = clock_tenths(app.icon_name())
        time.sleep(1.5)  # the clock keeps counting behind the question
        harness.key("Return", window=None)  # No is preselected
        harness.wait_until(lambda: not harness.windows_named(QUESTION), 10, "the question to close")
        assert app.running()

        # No gap: the clock moved on by the time that passed while the question waited.
        after = harness.wait_until(lambda: clock_tenths(app.icon_name()) >= before + 20, 10, "the clock to move on")
        assert after

        app.activate()
        harness.key("alt+F4")
        box = harness.wait_window_named(QUESTION)
        harness.xdotool("windowactivate", "--sync", box)
        harness.key("alt+a")  # Ano
        harness.wait_until(lambda: not app.running(), 10, "the program to end")


if __name__ == "__main__":
    harness.main([test_titles_at_start, test_settings_file_named_in_caption,
                  test_no_keeps_the_clock_running_and_yes_closes])
