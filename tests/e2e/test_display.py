"""What the display shows, read from the screen: the timeout marks of both teams, the
background colour, and the control panel hidden to a band of that colour."""

import harness

PANEL_HEIGHT = 107  # the control panel along the bottom of the client area

YELLOW = (0xFF, 0xFF, 0x00)  # the default colour of the timeout marks
BLACK = (0x00, 0x00, 0x00)  # the default background
SLATE = (0x20, 0x30, 0x40)  # a background of our own, "203040" in the settings file


def close_to(pixel, colour, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def runs(image, y, x0, x1, colour):
    """The horizontal runs of `colour` on row y between x0 and x1, as (start, end) pairs."""
    found = []
    start = None
    for x in range(x0, x1):
        if close_to(image.pixel(x, y), colour):
            if start is None:
                start = x
        elif start is not None:
            found.append((start, x - 1))
            start = None
    if start is not None:
        found.append((start, x1 - 1))
    return found


def share_of(image, rect, colour):
    """The share of the pixels of rect (x, y, w, h) that have the colour."""
    x0, y0, w, h = rect
    hits = sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if close_to(image.pixel(x, y), colour, 8))
    return hits / float(w * h)


# Where a control lies, from the layout: the values group sits at 250, 5 in the control
# panel; the team boxes inside it at 6, 8 (home) and 223, 8 (guests), each with a panel at
# 2, 15 holding its timeout field at 9, 28 (home) or 118, 28 (guests), 35 x 26.
def timeout_field(app, guests):
    _, _, _, height = app.geometry()
    panel_top = height - PANEL_HEIGHT
    left = 250 + (223 if guests else 6) + 2 + (118 if guests else 9)
    top = panel_top + 5 + 8 + 15 + 28
    return left + 10, top + 13  # inside the text, clear of the spin buttons


def hide_button(app):
    """The small button in the control panel's upper right corner: 8 x 8 at 908, 2 at design,
    its centre keeping 912/918 of the panel's width."""
    _, _, width, height = app.geometry()
    return round(912 * width / 918.0), height - PANEL_HEIGHT + 2 + 4


MARK_ROW = 14  # the middle of the timeout marks: band at 1, row at 3, marks 20 high


def test_timeout_marks_fill_from_the_outer_edges():
    with harness.App(ini="[Velorina]\r\nBarvaTimeouty=ffff00\r\nBarvaPozadi=000000\r\n") as app:
        app.activate()
        _, _, width, _ = app.geometry()
        third = width // 3

        image = app.wait_painted()  # no mark is worth looking for before the first paint
        assert runs(image, MARK_ROW, 0, third, YELLOW) == [], "home marks before any timeout"
        assert runs(image, MARK_ROW, width - third, width, YELLOW) == [], "guest marks before any timeout"

        for guests in (False, True):
            app.click(*timeout_field(app, guests))
            harness.key("Up", "Up", "Up")

        def three_each():
            shot = app.screenshot()
            home = runs(shot, MARK_ROW, 0, third, YELLOW)
            guest = runs(shot, MARK_ROW, width - third, width, YELLOW)
            return (shot, home, guest) if len(home) == 3 and len(guest) == 3 else None

        shot, home, guest = harness.wait_until(three_each, 20, "three marks on each side")
        shot.save("display-timeouts-3")
        # Three solid discs of about 20 pixels, 23 apart, the first at the outer edge.
        for row in (home, guest):
            for start, end in row:
                assert 14 <= end - start + 1 <= 21, row
            assert [b[0] - a[0] for a, b in zip(row, row[1:])] == [23, 23], row
        assert home[0][0] <= 6, home
        assert guest[-1][1] >= width - 7, guest
        # The middle of each disc is the mark colour through and through.
        for start, end in home + guest:
            middle = (start + end) // 2
            for y in range(MARK_ROW - 7, MARK_ROW + 8):
                assert close_to(shot.pixel(middle, y), YELLOW), (middle, y, shot.pixel(middle, y))


def test_background_fills_the_display_but_not_the_splitter():
    with harness.App(ini="[Velorina]\r\nBarvaPozadi=203040\r\n") as app:
        app.activate()
        _, _, width, height = app.geometry()
        display_bottom = height - PANEL_HEIGHT

        def painted():
            shot = app.screenshot()
            return shot if close_to(shot.pixel(width // 2, 60), SLATE, 8) else None

        shot = harness.wait_until(painted, 20, "the background colour")
        shot.save("display-background")
        # The two timeout rows, with no mark shown, leave no trace.
        assert share_of(shot, (2, 4, 205, 20), SLATE) == 1.0
        assert share_of(shot, (width - 207, 4, 205, 20), SLATE) == 1.0
        # Both bands are the background, apart from the digits.
        assert share_of(shot, (2, 2, width - 4, 105), SLATE) > 0.8
        assert share_of(shot, (2, 116, width - 4, display_bottom - 118), SLATE) > 0.7
        # The splitter between them keeps the button face, and so does the control panel.
        assert not close_to(shot.pixel(width // 2, 112), SLATE, 8)
        assert share_of(shot, (2, display_bottom + 2, width - 4, PANEL_HEIGHT - 4), SLATE) < 0.05


def test_hidden_control_panel_is_a_band_of_the_background():
    with harness.App(ini="[Velorina]\r\nBarvaPozadi=203040\r\n") as app:
        app.activate()
        _, _, width, height = app.geometry()
        button_x, button_y = hide_button(app)
        top = height - PANEL_HEIGHT
        # The band inside its bevel, less the corner with the small button.
        band = (2, top + 12, width - 4, PANEL_HEIGHT - 14)

        before = app.wait_painted()
        assert share_of(before, band, SLATE) < 0.05

        app.click(button_x, button_y)
        shot = harness.wait_until(lambda: (lambda s: s if share_of(s, band, SLATE) == 1.0 else None)(app.screenshot()),
                                  20, "the band of the background colour")
        shot.save("display-panel-hidden")
        assert share_of(shot, (2, top + 2, button_x - 8, 10), SLATE) == 1.0

        # Off the button first: a synchronous move to where the pointer already is never ends.
        harness.xdotool("mousemove", 0, 0)
        app.click(button_x, button_y)
        harness.wait_until(lambda: share_of(app.screenshot(), band, SLATE) < 0.05, 20, "the control panel back")


if __name__ == "__main__":
    harness.main([test_timeout_marks_fill_from_the_outer_edges,
                  test_background_fills_the_display_but_not_the_splitter,
                  test_hidden_control_panel_is_a_band_of_the_background])
