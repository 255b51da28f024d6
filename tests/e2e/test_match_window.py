"""The match window under a real window manager: opened by its shortcut while the main
window or another program has the keyboard, it comes up beside them and leaves the focus
where it was; opened again, it is the same window."""

import time

import harness

MATCH = "^Velorina - zápas$"
STEADY_S = 1.5  # how long the focus must stay put once the window is up


def active():
    return harness._run(["xdotool", "getactivewindow"], check=False).stdout.strip()


def focus_stays_on(window, what):
    """The focus is on `window` and stays there for a while: a window manager may hand it to
    a new window a moment after mapping it, so one look is not enough."""
    harness.wait_until(lambda: active() == str(window), 10, "the focus on %s" % what)
    until = time.monotonic() + STEADY_S
    while time.monotonic() < until:
        assert active() == str(window), "the focus left %s for %s" % (what, active())
        time.sleep(0.05)


def test_opens_without_taking_the_focus():
    app = harness.App()
    try:
        app.activate()
        harness.key("ctrl+F11")
        match = harness.wait_window_named(MATCH, 15)
        focus_stays_on(app.window, "the main window")

        # From another program too; pressed again, the same one window.
        other = harness.OtherClient()
        try:
            harness.key("ctrl+F11")
            focus_stays_on(other.window, "the other program")
            assert harness.windows_named(MATCH) == [match], harness.windows_named(MATCH)
        finally:
            other.close()
        assert app.running()
    finally:
        app.close()


if __name__ == "__main__":
    harness.main([
        test_opens_without_taking_the_focus,
    ])
