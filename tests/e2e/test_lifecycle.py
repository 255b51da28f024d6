"""The program's life under a real window manager: titles at start, the close question."""

import re
import time

import harness

QUESTION = r"^Velorina 1\.0\.0\.36 - ukon.+en.+ aplikace$"


def clock_tenths(text):
    m = re.match(r"(\d\d):(\d\d)(?:\.(\d))? - Velorina$", text or "")
    assert m, "not a clock title: %r" % text
    return int(m.group(1)) * 600 + int(m.group(2)) * 10 + int(m.group(3) or 0)


# How far the writing of the taskbar text may trail the clock's own change, from one change
# to another: the window's timer and a busy machine.
CLOCK_SLACK_TENTHS = 5


def clock_change(app, timeout=10):
    """Waits for the taskbar clock to change and returns its new value in tenths with the
    span of monotonic time (start, end) in which the change happened."""
    deadline = time.monotonic() + timeout
    since = time.monotonic()
    old = clock_tenths(app.icon_name())
    while time.monotonic() < deadline:
        polled = time.monotonic()
        value = clock_tenths(app.icon_name())
        if value != old:
            return value, since, time.monotonic()
        since = polled
    raise AssertionError("the taskbar clock stayed at %d tenths for %d s" % (old, timeout))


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

        reference, reference_from, reference_to = clock_change(app)
        harness.key("alt+F4")
        box = harness.wait_window_named(QUESTION)
        before = clock_tenths(app.icon_name())
        time.sleep(3)  # the clock keeps counting behind the question
        harness.key("Return", window=None)  # No is preselected
        harness.wait_until(lambda: not harness.windows_named(QUESTION), 10, "the question to close")
        assert app.running()

        # No gap: the clock moved on by the time that passed while the question waited.
        after = harness.wait_until(lambda: clock_tenths(app.icon_name()) >= before + 20, 10, "the clock to move on")
        assert after

        # Against wall time, each end taken where the clock's text changes: a clock that lost
        # (or gained) the seconds behind the question is off by them.
        shown, shown_from, shown_to = clock_change(app)
        least = (shown_from - reference_to) * 10 - CLOCK_SLACK_TENTHS
        most = (shown_to - reference_from) * 10 + CLOCK_SLACK_TENTHS
        assert least <= shown - reference <= most, \
            "the clock moved %d tenths in %.1f..%.1f tenths of wall time" % (shown - reference, least, most)

        app.activate()
        harness.key("alt+F4")
        box = harness.wait_window_named(QUESTION)
        harness.xdotool("windowactivate", "--sync", box)
        harness.key("alt+a")  # Ano
        harness.decline_report_and_end(app)


if __name__ == "__main__":
    harness.main([test_titles_at_start, test_settings_file_named_in_caption,
                  test_no_keeps_the_clock_running_and_yes_closes])
