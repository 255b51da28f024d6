"""The splitter between the score band and the clock band, dragged with the real pointer:
the bands change when the button is released, Esc during the drag cancels it, and the
bands keep their least heights."""

import harness

PANEL_HEIGHT = 107  # the control panel along the bottom of the client area
SLATE = (0x20, 0x30, 0x40)  # the background, "203040" in the settings file
DESIGN_ROWS = [111, 112, 113]  # the splitter as laid out: 3 px below a 110 px score band


def close_to(pixel, colour, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def column(app):
    """A column of the display clear of every caption: a quarter of the way across."""
    _, _, width, _ = app.geometry()
    return width // 4


def rows_apart_from_background(shot, x, top, bottom):
    return [y for y in range(top, bottom) if not close_to(shot.pixel(x, y), SLATE)]


def splitter_rows(app):
    """The rows of the display area, inside its bevel, that are not the background."""
    _, _, _, height = app.geometry()
    return rows_apart_from_background(app.screenshot(), column(app), 2, height - PANEL_HEIGHT - 2)


def wait_for_rows(app, rows, what):
    seen = []

    def there():
        seen[:] = splitter_rows(app)
        return seen == rows

    try:
        return harness.wait_until(there, 20, what)
    except AssertionError as error:
        raise AssertionError("%s; rows apart from the background: %r" % (error, seen[:20])) from None


class Drag:
    """The left button held on the splitter, moved by steps, through the real pointer."""

    def __init__(self, app, start_y=112):
        self.app = app
        self.gx, self.gy, _, _ = app.geometry()
        self.x = self.gx + column(app)
        # No --sync: a synchronous move to where the pointer already is never returns. The
        # server takes the move before the press all the same.
        harness.xdotool("mousemove", self.x, self.gy + start_y)
        harness.xdotool("mousedown", 1)
        self.y = start_y

    def to(self, y):
        # Several steps, so that the program sees the pointer move while the button is held.
        step = 1 if y > self.y else -1
        for target in range(self.y + 10 * step, y, 10 * step):
            harness.xdotool("mousemove", self.x, self.gy + target)
        harness.xdotool("mousemove", self.x, self.gy + y)
        self.y = y

    def release(self):
        harness.xdotool("mouseup", 1)


def start(app):
    app.activate()
    wait_for_rows(app, DESIGN_ROWS, "the splitter where it was laid out")


INI = "[Velorina]\r\nBarvaPozadi=203040\r\nOknoVyska=500\r\n"


def line_near(app, y):
    return any(y - 6 <= row <= y + 6 for row in splitter_rows(app))


def test_drag_applies_on_release():
    with harness.App(ini=INI) as app:
        start(app)
        drag = Drag(app)
        drag.to(62)

        # While the button is held a line shows where the splitter will go; the bands wait.
        def line_shown():
            return splitter_rows(app) == [61, 62, 63] + DESIGN_ROWS

        harness.wait_until(line_shown, 20, "the line following the pointer")
        drag.release()
        wait_for_rows(app, [61, 62, 63], "the splitter moved up by 50 px")

        # Up again, past the top: the score band keeps its least 3 px.
        drag = Drag(app, start_y=62)
        drag.to(-40)
        drag.release()
        wait_for_rows(app, [4, 5, 6], "the score band at its least height")


def test_escape_cancels_the_drag():
    with harness.App(ini=INI) as app:
        start(app)
        drag = Drag(app)
        drag.to(72)
        harness.wait_until(lambda: line_near(app, 72), 20, "the line")
        harness.key("Escape")
        harness.wait_until(lambda: not line_near(app, 72), 20, "the line gone")
        drag.release()

        # A drag of 20 px afterwards lands 20 px above the design place: the cancelled one
        # left no trace.
        drag = Drag(app)
        drag.to(92)
        drag.release()
        wait_for_rows(app, [91, 92, 93], "the splitter 20 px up")


def test_clock_band_keeps_its_least_height():
    with harness.App(ini=INI) as app:
        start(app)
        _, _, _, height = app.geometry()
        inner_bottom = height - PANEL_HEIGHT - 2  # the last row of the clock band
        drag = Drag(app)
        drag.to(height - 10)
        drag.release()
        # The clock band keeps 110 px; the splitter sits right above it.
        lowest = inner_bottom - 110 - 2
        wait_for_rows(app, [lowest, lowest + 1, lowest + 2], "the clock band at its least height")


def test_shrinking_after_a_drag_keeps_the_clock_band():
    with harness.App(ini=INI) as app:
        start(app)
        _, _, _, height = app.geometry()
        drag = Drag(app)
        drag.to(height - 10)
        drag.release()
        lowest = height - PANEL_HEIGHT - 2 - 110 - 2
        wait_for_rows(app, [lowest, lowest + 1, lowest + 2], "the splitter dragged down")

        # As low as the window goes: the score band gives way, the clock band keeps 110 px
        # right above the control panel.
        dragged = lowest
        harness.xdotool("windowsize", app.window, app.geometry()[2], 200)
        least = harness.wait_until(
            lambda: app.geometry()[3] < height and app.geometry()[3], 20, "the window lower")
        lowest = least - PANEL_HEIGHT - 2 - 110 - 2
        assert lowest < dragged, "the window did not shrink below the dragged bands"
        wait_for_rows(app, [lowest, lowest + 1, lowest + 2], "the clock band in view")


if __name__ == "__main__":
    harness.main([test_drag_applies_on_release,
                  test_escape_cancels_the_drag,
                  test_clock_band_keeps_its_least_height,
                  test_shrinking_after_a_drag_keeps_the_clock_band])
