"""What a taskbar sees of the window: both icon names from the start, the window's name
following the clock while the window is minimised, and a real panel (tint2) whose task
button changes as the seconds go by."""

import os
import re
import subprocess
import tempfile

import harness

RUNNING = re.compile(r"^\d\d:\d\d - Velorina$")
STOPPED = re.compile(r"^\d\d:\d\d\.\d - Velorina$")
CAPTION = re.compile(r"^Velorina 1\.0\.0\.36 - velorina\.ini")
PANEL_HEIGHT = 40


def names(app):
    """The window's name as both properties carry it."""
    return harness.xprop(app.window, "_NET_WM_NAME"), harness.xprop(app.window, "WM_NAME")


def name_matching(app, pattern):
    net, legacy = names(app)
    return net if net == legacy and pattern.match(net or "") else None


def test_both_icon_names_before_the_clock_changes():
    with harness.App() as app:
        # The clock has not moved: only the start-up title can be there.
        assert app.icon_name() == "00:00.0 - Velorina", app.icon_name()
        assert harness.xprop(app.window, "WM_ICON_NAME") == "00:00.0 - Velorina", \
            harness.xprop(app.window, "WM_ICON_NAME")


def test_minimised_name_follows_the_clock():
    with harness.App() as app:
        app.activate()
        assert CAPTION.match(app.caption() or ""), app.caption()
        harness.key("space")
        harness.wait_until(lambda: RUNNING.match(app.icon_name() or ""), 10, "the clock to run")
        # Shown, the caption stays the caption while the clock runs.
        assert CAPTION.match(app.caption() or ""), app.caption()

        app.minimise()
        first = harness.wait_until(lambda: name_matching(app, RUNNING), 10, "the clock as the name")
        later = harness.wait_until(lambda: (name_matching(app, RUNNING) or first) != first and names(app)[0],
                                   20, "the name to follow the clock")
        assert later > first, (first, later)
        # The icon name is the same application title as before.
        harness.wait_until(lambda: RUNNING.match(app.icon_name() or ""), 10, "the icon name")

        app.restore()
        harness.wait_until(lambda: CAPTION.match(names(app)[0] or "") and CAPTION.match(names(app)[1] or ""),
                           10, "the caption back")

        app.activate()
        harness.key("space")
        stopped = harness.wait_until(lambda: STOPPED.match(app.icon_name() or "") and app.icon_name(),
                                     10, "the clock to stop")
        app.minimise()
        harness.wait_until(lambda: name_matching(app, STOPPED) == stopped, 10, "the stopped value as the name")


TINT2_CONFIG = """
rounded = 0
border_width = 0
background_color = #000000 100
border_color = #000000 0

panel_items = T
panel_size = 100%% %d
panel_margin = 0 0
panel_padding = 0 0 0
panel_position = bottom center horizontal
panel_background_id = 1
wm_menu = 0
panel_dock = 0
strut_policy = follow_size
taskbar_mode = single_desktop
taskbar_background_id = 0
task_text = 1
task_icon = 0
task_centered = 0
task_maximum_size = 600 %d
task_padding = 4 2
task_font = sans 12
task_font_color = #ffffff 100
task_iconified_font_color = #ffffff 100
task_background_id = 0
task_iconified_background_id = 0
font_shadow = 0
""" % (PANEL_HEIGHT, PANEL_HEIGHT)


class Tint2(harness._Helper):
    """Debian's tint2 as the desktop's panel, along the bottom of the screen."""

    def __init__(self):
        harness.ensure_display()
        fd, self.config = tempfile.mkstemp(prefix="velorina-tint2-", suffix=".conf")
        with os.fdopen(fd, "w") as f:
            f.write(TINT2_CONFIG)
        self.process = subprocess.Popen(["tint2", "-c", self.config],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def rect(self):
        width, height = (int(v) for v in harness._run(["xdotool", "getdisplaygeometry"]).stdout.split())
        return (0, height - PANEL_HEIGHT, width, PANEL_HEIGHT)

    def shot(self):
        return harness.screenshot(self.rect())

    def close(self):
        super().close()
        os.unlink(self.config)


def lit(image):
    """How many pixels of the panel are not its black background: the task texts."""
    return sum(1 for i in range(0, len(image.data), 3) if image.data[i:i + 3] != b"\0\0\0")


def test_panel_shows_the_running_clock():
    with Tint2() as panel, harness.App() as app:
        app.activate()
        harness.key("space")
        harness.wait_until(lambda: RUNNING.match(app.icon_name() or ""), 10, "the clock to run")
        app.minimise()
        harness.wait_until(lambda: name_matching(app, RUNNING), 10, "the clock as the name")
        # The panel shows the task: some text on its background.
        harness.wait_until(lambda: lit(panel.shot()) > 50, 20, "the task button on the panel")

        # A second later the button reads another second: the panel's picture changes.
        first = panel.shot()
        changed = harness.wait_until(lambda: panel.shot() != first and panel.shot(), 20,
                                     "the task button to change")
        assert lit(changed) > 50
        changed.save("taskbar_panel_running")

        # Restored and stopped, the button shows the caption, which stays put.
        app.restore()
        harness.wait_until(lambda: CAPTION.match(app.caption() or ""), 10, "the caption back")
        app.activate()
        harness.key("space")
        harness.wait_until(lambda: STOPPED.match(app.icon_name() or ""), 10, "the clock to stop")


if __name__ == "__main__":
    harness.main([test_both_icon_names_before_the_clock_changes,
                  test_minimised_name_follows_the_clock,
                  test_panel_shows_the_running_clock])
