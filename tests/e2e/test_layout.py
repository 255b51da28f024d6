"""The window as the operator sees it: the two areas and the three groups where the layout
puts them, and a window that cannot be made smaller than its minimum."""

import re

import harness

# Client size as laid out; the settings below ask for it.
WIDTH, HEIGHT = 918, 332
PANEL = 107  # height of the control panel
NAVY = (0, 0, 128)
INI = ("[Velorina]\r\nOknoPoziceX=40\r\nOknoPoziceY=40\r\nOknoSirka=%d\r\nOknoVyska=%d\r\n"
       "BarvaPozadi=000080\r\n" % (WIDTH, HEIGHT))

# The groups of the control panel, in the panel's client coordinates.
GROUPS = {
    "GroupBoxTimer": (11, 5, 237, 93),
    "GroupBoxHodnoty": (250, 5, 395, 93),
    "GroupBoxNastaveni": (647, 5, 259, 93),
}


def close_to(a, b, tolerance=8):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def wait_size(app, width, height, what):
    return harness.wait_until(lambda: app.geometry()[2:] == (width, height) and app.geometry(),
                              20, what)


def test_areas_and_groups_in_place():
    with harness.App(ini=INI) as app:
        wait_size(app, WIDTH, HEIGHT, "the window at its design size")
        # The display has its background once the window has been painted.
        shot = harness.wait_until(
            lambda: (lambda s: s if s.pixel(200, 60) == NAVY and s.pixel(5, HEIGHT - 50) != (0, 0, 0) else None)(
                app.screenshot()),
            20, "the painted window")
        path = shot.save("layout-default")
        print("screenshot: %s" % path)
        assert (shot.width, shot.height) == (WIDTH, HEIGHT)

        # Display area: the background away from the digits, in both bands.
        top = HEIGHT - PANEL
        for x, y in [(200, 60), (700, 60), (459, 95), (100, 200), (820, 200), (459, 120),
                     (3, 100), (WIDTH - 4, 100), (459, top - 3)]:
            assert shot.pixel(x, y) == NAVY, ((x, y), shot.pixel(x, y))
        # Its bevel and the splitter between the bands keep the button face.
        for x, y in [(0, 100), (300, 112), (700, 112), (WIDTH - 1, 50), (300, top - 1)]:
            assert shot.pixel(x, y) != NAVY, ((x, y), shot.pixel(x, y))

        # Control panel: button face, grey, wherever no group lies.
        face = shot.pixel(5, top + 60)
        assert face[0] == face[1] == face[2] and face[0] > 150, face
        free = [(5, top + 10), (5, top + 100), (248, top + 50), (249, top + 80), (645, top + 50),
                (646, top + 20), (WIDTH - 6, top + 50), (WIDTH - 6, top + 100), (400, top + 102)]
        for x, y in free:
            assert shot.pixel(x, y) == face, ((x, y), shot.pixel(x, y))

        # Each group draws its frame inside its rectangle: its left and right edges differ
        # from the face somewhere, while the columns just outside it do not.
        for name, (gx, gy, gw, gh) in GROUPS.items():
            for inside in (gx + 1, gx + gw - 2):
                column = [shot.pixel(inside + d, top + y) for d in (-1, 0, 1) for y in range(gy + 20, gy + gh - 10)]
                assert any(p != face for p in column), (name, inside)
            for outside in (gx - 1, gx + gw):
                column = [shot.pixel(outside, top + y) for y in range(gy, gy + gh)]
                assert all(p == face for p in column), (name, outside)

        # The START button carries its caption; the hide button its dark cross.
        sx, sy = 11 + 8, top + 5 + 51
        assert any(sum(shot.pixel(x, y)) < 200 for x in range(sx + 20, sx + 70) for y in range(sy + 6, sy + 20))
        assert any(shot.pixel(x, y) == (0, 0, 0) for x in range(908, 916) for y in range(top + 2, top + 10))


def minimum_hint(window):
    out = harness._run(["xprop", "-id", str(window), "WM_NORMAL_HINTS"]).stdout
    m = re.search(r"program specified minimum size: (\d+) by (\d+)", out)
    return m and (int(m.group(1)), int(m.group(2)))


def test_not_smaller_than_minimum():
    with harness.App(ini=INI) as app:
        wait_size(app, WIDTH, HEIGHT, "the window at its design size")
        assert minimum_hint(app.window) == (WIDTH, HEIGHT), minimum_hint(app.window)

        # A larger size is taken as asked...
        harness.xdotool("windowsize", app.window, 1000, 400)
        wait_size(app, 1000, 400, "the larger size")
        # ...a smaller one stops at the minimum, in each direction.
        harness.xdotool("windowsize", app.window, 500, 200)
        wait_size(app, WIDTH, HEIGHT, "the minimum size")
        harness.xdotool("windowsize", app.window, 1100, 100)
        wait_size(app, 1100, HEIGHT, "the minimum height")
        harness.xdotool("windowsize", app.window, 10, 500)
        wait_size(app, WIDTH, 500, "the minimum width")


if __name__ == "__main__":
    harness.main([test_areas_and_groups_in_place, test_not_smaller_than_minimum])
