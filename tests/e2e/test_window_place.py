"""Where the window and its boxes open on a real X screen with a window manager: a stored
place that would hide the title bar, a stored size larger than the screen, and the
end-of-period notice at the centre of the screen rather than over the clock."""

import re
import time

import harness

NOTICE = "^Velorina$"


def screen_size():
    width, height = harness.xdotool("getdisplaygeometry").split()
    return int(width), int(height)


def frame_extents(window):
    """left, right, top, bottom of the window manager's frame, once it has set them."""
    out = harness._run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check=False).stdout
    m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    return tuple(int(v) for v in m.groups()) if m else None


def test_title_bar_above_the_screen_comes_down():
    ini = "[Velorina]\r\nOknoPoziceX=150\r\nOknoPoziceY=-340\r\n"
    with harness.App(ini=ini) as app:
        extents = harness.wait_until(lambda: frame_extents(app.window), 10, "the frame")
        x, y, width, height = app.geometry()
        top = y - extents[2]
        assert 0 <= top <= 5, "the frame's top at %d" % top
        # The size and the horizontal place are kept.
        assert x - extents[0] == 150, x
        assert (width, height) == (926, 359), (width, height)


def test_size_larger_than_the_screen_is_fitted():
    ini = "[Velorina]\r\nOknoPoziceX=100\r\nOknoPoziceY=50\r\nOknoSirka=3000\r\nOknoVyska=2500\r\n"
    with harness.App(ini=ini) as app:
        screen_width, screen_height = screen_size()
        extents = harness.wait_until(lambda: frame_extents(app.window), 10, "the frame")
        x, y, width, height = app.geometry()
        assert width <= screen_width and height <= screen_height, (width, height)
        # Fitted to the screen it lands on: as wide and as high as it goes.
        assert width >= screen_width - extents[0] - extents[1], width
        assert height >= screen_height - extents[2] - extents[3] - 40, height
        assert x - extents[0] >= 0 and y - extents[2] >= 0, (x, y)


def test_notice_at_the_screen_centre():
    # The window in the top-left corner: over it is not the centre of the screen. The
    # period ends half a second after the start, while the window manager may still be
    # settling the new window; a notice placed then landed over the clock or in the corner
    # without its title bar, so the early end is tried a few times.
    ini = "[Velorina]\r\nOknoPoziceX=0\r\nOknoPoziceY=0\r\nHraCas=00:00.5\r\nHraPozpatkuAN=1\r\n"
    for attempt in range(4):
        with harness.App(ini=ini) as app:
            started = time.monotonic()
            app.activate()
            harness.key("space")
            box = harness.wait_window_named(NOTICE, 30)
            early = time.monotonic() - started
            screen_width, screen_height = screen_size()

            def centred():
                bx, by, bw, bh = harness.geometry(box)
                cx, cy = bx + bw // 2, by + bh // 2
                extents = frame_extents(box)
                # Framed, the title bar on the screen, and the frame's title bar shifts the
                # client down by half its height at most.
                if extents and by - extents[2] >= 0 and abs(cx - screen_width // 2) <= 4 \
                        and -4 <= cy - screen_height // 2 <= 20:
                    return cx, cy, bw
                return None

            try:
                cx, cy, width = harness.wait_until(centred, 10, "the notice at the centre of the screen")
            except AssertionError as error:
                raise AssertionError("attempt %d, %.1f s after the start: %s at %r" % (
                    attempt + 1, early, error, harness.geometry(box)))
            gx, gy, gw, gh = app.geometry()
            assert abs(cx - (gx + gw // 2)) > 100, "the notice over the window"
            # Wide enough for "Velorina" in openbox's title bar beside its icon and buttons:
            # at 146 px it read "Ve… a", at 178 it reads whole.
            assert width >= 170, width
            harness.xdotool("windowactivate", "--sync", box)
            harness.key("Return")
            harness.wait_until(lambda: not harness.windows_named(NOTICE), 10, "the notice to close")


if __name__ == "__main__":
    harness.main([test_title_bar_above_the_screen_comes_down,
                  test_size_larger_than_the_screen_is_fitted,
                  test_notice_at_the_screen_centre])
