"""The board window on a second monitor, under a real two-monitor X server (Xorg with the
dummy driver): opened by the option and by the display area's menu, on that monitor's
geometry, following hotkeys and the running clock together with the main window, closed
when its monitor is pulled out and reopened when it comes back, remembered across runs."""

import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import harness

BOARD = "^Velorina - tabule$"
SECOND_NAME, SECOND_RECT = harness.TwoMonitors.SECOND
WINDOW_SETTINGS = "[Velorina]\r\nHraCas=45:00.0\r\nVelikost=40\r\n"
DISPLAY_AREA = (0, 0, 918, 225)
SERVER = []  # the two-monitor server the tests run on
RUNNING = re.compile(r"^\d\d:\d\d - Velorina$")  # the taskbar text of a running clock
SPLIT_PASS_MS = 50  # the longest the two windows may disagree: half a tenth
TENTH_MS = 100


def boards():
    return harness.windows_named(BOARD)


def wait_board():
    return harness.wait_until(lambda: (boards() or [None])[0], 30, "the board window")


def wait_no_board():
    harness.wait_until(lambda: not boards(), 30, "the board window to close")


def wait_board_on(rect):
    """The board window once it covers exactly `rect` (x, y, width, height)."""
    return harness.wait_until(
        lambda: next((w for w in boards() if harness.geometry(w) == rect), None), 30,
        "the board on %r (now %r)" % (rect, [harness.geometry(w) for w in boards()]))


def assert_main_has_focus(app):
    harness.wait_until(lambda: harness._run(["xdotool", "getactivewindow"], check=False).stdout.strip()
                       == str(app.window) or None, 10,
                       "the main window (%d) to keep the focus, boards %r" % (app.window, boards()))


def right_click_display(app):
    """Right-clicks the display area as a hand would, coming from elsewhere: a press where
    the pointer rested when the last menu closed can be taken by Qt as that menu's own."""
    gx, gy, _, _ = app.geometry()
    harness.xdotool("mousemove", gx + 5, gy + 5)
    harness.wait_until(lambda: harness.xdotool("getmouselocation").startswith("x:%d y:%d " % (gx + 5, gy + 5)),
                       10, "the pointer to move off")
    app.click(300, 60, button=3)


def open_by_menu(app, entry_down):
    """Right-clicks the display area and picks the monitor `entry_down` steps down the
    "Tabule na monitoru" submenu (0 for the first), by keyboard as an operator may."""
    before = set(own_windows(app))
    right_click_display(app)
    harness.wait_until(lambda: set(own_windows(app)) - before, 10, "the context menu")
    harness.key("Down", "Right", *(["Down"] * entry_down), "Return")
    wait_menu_closed(app, before)


def close_by_menu(app):
    before = set(own_windows(app))
    right_click_display(app)
    harness.wait_until(lambda: set(own_windows(app)) - before, 10, "the context menu")
    harness.key("Down", "Down", "Return")
    wait_menu_closed(app, before)


def wait_menu_closed(app, before):
    """Qt shows a menu again in the same X window: one still mapped when the next menu is
    asked for would hide the new one from the comparison with the windows before it."""
    harness.wait_until(lambda: not (set(own_windows(app)) - before - set(boards())), 10,
                       "the context menu to close")


def own_windows(app):
    out = harness._run(["xdotool", "search", "--onlyvisible", "--pid", str(app.process.pid)], check=False).stdout
    return [int(w) for w in out.split()]


def tabule_section(app, state_home=None):
    """The board choice the program remembers in its state folder; the settings file, which
    only a save writes, must not hold it."""
    assert "[Tabule]" not in app.ini_text(), app.ini_text()
    found = glob.glob(os.path.join(state_home or app.state_dir, "Velorina", "*.board"))
    if not found:
        return ""
    with open(found[0], "r", newline="", encoding="latin-1") as f:
        text = f.read()
    return text[text.index("[Tabule]"):] if "[Tabule]" in text else ""


def digest(image, rect):
    return hashlib.sha1(image.crop(*rect).data).hexdigest()


def main_area(app):
    x, y, _, _ = app.geometry()
    return (x + DISPLAY_AREA[0], y + DISPLAY_AREA[1], DISPLAY_AREA[2], DISPLAY_AREA[3])


def board_home_score():
    """The home score's place on the board: the upper left of a landscape board."""
    x, y, w, h = SECOND_RECT
    return (x + int(0.02 * w), y + int(0.1 * h), int(0.36 * w), int(0.3 * h))


def board_guest_score():
    x, y, w, h = SECOND_RECT
    return (x + int(0.62 * w), y + int(0.1 * h), int(0.36 * w), int(0.3 * h))


def main_home_score(app):
    x, y, _, _ = app.geometry()
    return (x + 2, y + 2, 455, 108)


def grab_rects(count, *rects):
    """Digests of the rectangles (x, y, w, h) taken together at one instant, `count` times
    10 ms apart: one tuple per instant, its time in milliseconds first."""
    tool = os.environ.get("VELORINA_GRAB_RECTS") or os.path.join(
        os.path.dirname(os.path.dirname(os.path.abspath(harness.BIN))), "tests", "grab_rects")
    out = harness._run([tool, str(count)] + ["%d,%d,%d,%d" % r for r in rects], timeout=120).stdout
    return [(float(line.split()[0]),) + tuple(line.split()[1:]) for line in out.splitlines()]


def change_times(samples, column):
    """The times at which the picture in `column` differs from the one before."""
    return [now[0] for before, now in zip(samples, samples[1:]) if now[column] != before[column]]


def disagreements(samples, main_changes, board_changes):
    """How long, in milliseconds, each stretch of samples in which the two windows showed
    different seconds lasted. A sample stands for the time from halfway since the one
    before to halfway until the one after, so a lone disagreeing sample counts as one
    sampling interval, and a stretch still open when sampling ended counts to its end."""
    times = [sample[0] for sample in samples]
    spans = []
    first = None
    for i, now in enumerate(times):
        main_seconds = sum(1 for t in main_changes if t <= now)
        board_seconds = sum(1 for t in board_changes if t <= now)
        if main_seconds != board_seconds and first is None:
            first = i
        elif main_seconds == board_seconds and first is not None:
            spans.append(_stretch(times, first, i - 1))
            first = None
    if first is not None:
        spans.append(_stretch(times, first, len(times) - 1))
    return spans


def _stretch(times, first, last):
    start = (times[first - 1] + times[first]) / 2 if first > 0 else times[first]
    end = (times[last] + times[last + 1]) / 2 if last + 1 < len(times) else times[last]
    return end - start


def start_clock(app):
    """Starts the clock with Space on START, which has the first focus; the hotkeys have a
    test of their own, and a run that follows another one's exit may find Ctrl+Space still
    held by the one that just left."""
    app.activate()
    harness.key("space")
    try:
        harness.wait_until(lambda: RUNNING.match(app.icon_name() or ""), 20, "the clock to run")
    except AssertionError:
        raise AssertionError("the clock did not start: taskbar %r, output %r" % (app.icon_name(), app.output()))


def main_clock(app):
    """The main window's clock band (below the score band and the splitter)."""
    x, y, _, _ = app.geometry()
    return (x + 1, y + 114, 916, 110)


def board_clock():
    x, y, w, h = SECOND_RECT
    return (x + int(0.12 * w), y + int(0.42 * h), int(0.76 * w), int(0.58 * h))


# --- the tests ----------------------------------------------------------------------------

def test_disagreement_is_measured_by_the_time_it_covers():
    def samples(times, main, board):
        """Samples at `times` whose pictures step to a new one at the indices listed."""
        rows, m, b = [], 0, 0
        for i, t in enumerate(times):
            m += i in main
            b += i in board
            rows.append((float(t), str(m), str(b)))
        return rows

    every_10 = list(range(0, 400, 10))
    cases = [
        # (times, main steps, board steps, spans)
        (every_10, {5, 20}, {5, 20}, []),
        (every_10, {5, 20}, {6, 20}, [10.0]),  # one sample apart: one interval
        (every_10, {5}, {15}, [100.0]),  # a tenth behind
        (every_10, {5}, {6}, [10.0]),
        ([0, 10, 20, 60, 100, 110], {3}, {4}, [40.0]),  # sparse: the gaps around it count
        (every_10, {37}, set(), [25.0]),  # still apart when sampling ends
    ]
    for times, main, board, expected in cases:
        rows = samples(times, main, board)
        spans = disagreements(rows, change_times(rows, 1), change_times(rows, 2))
        assert spans == expected, (main, board, spans, expected)


def test_option_opens_on_the_second_monitor():
    for choice in ("2", SECOND_NAME):
        with harness.App(args=["--tabule", choice], ini=WINDOW_SETTINGS) as app:
            wait_board_on(SECOND_RECT)
            assert_main_has_focus(app)
            # The option is this run's choice; the settings file stays as it was.
            assert app.ini_text() == WINDOW_SETTINGS, app.ini_text()


def test_option_naming_no_monitor_leaves_the_board_closed():
    with harness.App(args=["--tabule", "3"], ini=WINDOW_SETTINGS) as app:
        harness.wait_until(lambda: "--tabule: monitor 3" in app.output(), 20, "the complaint")
        assert not boards()
        assert app.running()


def test_menu_opens_and_closes_and_remembers():
    with harness.App(ini=WINDOW_SETTINGS) as app:
        app.activate()
        open_by_menu(app, 1)
        board = wait_board_on(SECOND_RECT)
        assert_main_has_focus(app)
        harness.wait_until(lambda: "Zobrazit=1" in tabule_section(app), 10, "the choice written")
        assert "Monitor=" + SECOND_NAME in tabule_section(app)
        assert app.ini_text().startswith(WINDOW_SETTINGS), app.ini_text()

        # The first monitor, the main window's own, is allowed too: the board moves there.
        open_by_menu(app, 0)
        harness.wait_until(lambda: board not in boards(), 30, "the board to leave the second monitor")
        wait_board_on(harness.TwoMonitors.FIRST[1])
        harness.wait_until(lambda: "Monitor=" + harness.TwoMonitors.FIRST[0] in tabule_section(app), 10,
                           "the new choice written")

        # Esc on it, once clicked, closes it.
        first_x, first_y, _, _ = harness.TwoMonitors.FIRST[1]
        harness.click_at(first_x + 800, first_y + 850)
        harness.key("Escape")
        wait_no_board()
        harness.wait_until(lambda: "Zobrazit=0" in tabule_section(app), 10, "the closing written")

        open_by_menu(app, 1)
        wait_board_on(SECOND_RECT)
        close_by_menu(app)
        wait_no_board()
        harness.wait_until(lambda: "Zobrazit=0" in tabule_section(app), 10, "the closing written")
        assert app.ini_text().startswith(WINDOW_SETTINGS), app.ini_text()


def test_restart_with_the_remembered_choice():
    # The runs share a state folder, as one user's runs do.
    state = harness.tempfile.mkdtemp(prefix="velorina-state-")
    env = {"XDG_STATE_HOME": state}
    try:
        with harness.App(ini=WINDOW_SETTINGS, env=env) as app:
            app.activate()
            open_by_menu(app, 1)
            wait_board_on(SECOND_RECT)
            harness.wait_until(lambda: "Zobrazit=1" in tabule_section(app, state), 10, "the choice written")
            app.close()
            wait_no_board()
            with harness.App(folder=app.dir, env=env) as again:
                wait_board_on(SECOND_RECT)
                assert_main_has_focus(again)
                close_by_menu(again)
                wait_no_board()
                harness.wait_until(lambda: "Zobrazit=0" in tabule_section(again, state), 10,
                                   "the closing written")
            with harness.App(folder=app.dir, env=env) as third:
                # Closed when the program last ran: it starts closed.
                assert "Zobrazit=0" in tabule_section(third, state), third.ini_text()
                assert not boards()
                assert third.ini_text() == WINDOW_SETTINGS, third.ini_text()
    finally:
        harness.shutil.rmtree(state, ignore_errors=True)


def test_hotkey_changes_both_windows():
    with harness.App(args=["--tabule", "2"]) as app:
        wait_board_on(SECOND_RECT)
        before = harness.screenshot()
        harness.key("ctrl+d")  # home score up
        after = harness.wait_until(
            lambda: (lambda shot: shot if digest(shot, board_home_score()) != digest(before, board_home_score())
                     else None)(harness.screenshot()), 20, "the board's home score to change")
        assert digest(after, main_home_score(app)) != digest(before, main_home_score(app)), \
            "the main window's home score did not change"
        assert digest(after, board_guest_score()) == digest(before, board_guest_score())
        assert_main_has_focus(app)


def test_running_clock_shows_the_same_moment_in_both():
    with harness.App(args=["--tabule", "2"]) as app:
        wait_board_on(SECOND_RECT)
        start_clock(app)
        samples = grab_rects(400, main_clock(app), board_clock())
        # Each window is its own picture on the X server, flushed one after the other, so an
        # instant may fall between the two flushes of one pass: one window already shows the
        # new second, the other not yet. Such a state must pass within a fraction of a tenth;
        # a board a tenth behind would show it for about a tenth. Each picture counts for
        # the time around it, so sparse pictures make a span longer, never shorter.
        main_changes = change_times(samples, 1)
        board_changes = change_times(samples, 2)
        assert len(main_changes) >= 3, "the clock did not run: %r" % main_changes
        spans = disagreements(samples, main_changes, board_changes)
        assert abs(len(main_changes) - len(board_changes)) <= 1, (main_changes, board_changes)
        # A board behind the main window is behind at every change. On a loaded machine the
        # scheduler can split one pass for longer (51 and 61 ms seen at a load of 6 to 8 on
        # two cores), so one change may take up to a tenth; none may take a tenth or more.
        split = [span for span in spans if span >= SPLIT_PASS_MS]
        assert len(split) <= 1 and all(span < TENTH_MS for span in spans), \
            "the windows disagreed for %r ms; changes %r %r" % (spans, main_changes, board_changes)


TINT2_CONFIG = """\
panel_items = T
panel_monitor = all
panel_position = bottom center horizontal
panel_size = 100% 40
panel_layer = top
panel_background_id = 1
rounded = 0
border_width = 0
background_color = #3060c0 100
"""


class Panel(harness._Helper):
    """A desktop panel (tint2) along the bottom of every monitor, kept above windows."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="velorina-tint2-")
        config = os.path.join(self.folder, "tint2rc")
        with open(config, "w") as f:
            f.write(TINT2_CONFIG)
        self.process = subprocess.Popen(["tint2", "-c", config], stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL)
        try:
            self.windows = harness.wait_until(
                lambda: [int(w) for w in harness._run(["xdotool", "search", "--onlyvisible", "--class", "tint2"],
                                                      check=False).stdout.split()], 20, "the panel")
        except BaseException:
            self.close()
            raise

    def on(self, rect):
        """The panel's window on the monitor `rect` and its rectangle."""
        x, y, w, h = rect
        for window in self.windows:
            gx, gy, gw, gh = harness.geometry(window)
            if x <= gx < x + w and y <= gy < y + h:
                return window, (gx, gy, gw, gh)
        raise AssertionError("no panel on %r" % (rect,))

    def close(self):
        harness._Helper.close(self)
        shutil.rmtree(self.folder, ignore_errors=True)


def stacking():
    """The managed windows from the bottom up, as the window manager stacks them."""
    out = harness._run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).stdout
    return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", out)]


def above(upper, lower):
    order = stacking()
    return upper in order and lower in order and order.index(upper) > order.index(lower)


def net_wm_state(window):
    return harness._run(["xprop", "-id", str(window), "_NET_WM_STATE"], check=False).stdout


def test_board_on_the_operators_monitor_stays_on_top():
    first = harness.TwoMonitors.FIRST[1]
    ini = "[Velorina]\r\nHraCas=00:02.0\r\nHraPozpatkuAN=1\r\n"
    with Panel() as panel, harness.App(args=["--tabule", "1"], ini=ini) as app:
        # The harness drives the main window, not the board that opened with it.
        assert harness.main_caption().match(app.caption() or ""), app.caption()
        board = wait_board_on(first)
        # Full screen, above the panels, with no taskbar entry of its own.
        for state in ("_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                      "_NET_WM_STATE_SKIP_PAGER"):
            assert state in net_wm_state(board), (state, net_wm_state(board))
        bar, bar_rect = panel.on(first)
        harness.wait_until(lambda: above(board, bar) and above(board, app.window), 20,
                           "the board above the panel and the window: %r" % stacking())
        # The hall sees the board where the panel is, not the panel: the board's
        # background, as in its empty top-left corner.
        background = harness.screenshot((first[0], first[1], 1, 1)).pixel(0, 0)
        shot = harness.wait_until(
            lambda: (lambda s: s if all(s.pixel(x, y) == background for x in range(0, s.width, 7)
                                        for y in range(0, s.height, 3)) else None)(harness.screenshot(bar_rect)),
            20, "the board over the panel")
        assert shot.width == bar_rect[2]

        # The end of a period: the notice comes over the board, the operator's window not.
        start_clock(app)
        notice = harness.wait_window_named("^Velorina$", 30)
        harness.wait_until(lambda: above(notice, board), 20, "the notice above the board: %r" % stacking())
        assert above(board, app.window), "the window over the board: %r" % stacking()
        harness.xdotool("windowactivate", "--sync", notice)
        harness.key("Return")
        harness.wait_until(lambda: not harness.windows_named("^Velorina$"), 20, "the notice to close")
        # Once it is answered the board stays over the window and the panel.
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            assert above(board, app.window) and above(board, bar), stacking()
        assert harness.screenshot(bar_rect) == shot


def test_unplugged_monitor_closes_the_board_and_plugged_back_reopens_it():
    monitors = SERVER[0]
    # Opened by the option or by the menu, the board comes back the same way.
    for by_menu in (False, True):
        with harness.App(args=[] if by_menu else ["--tabule", "2"], ini=WINDOW_SETTINGS) as app:
            if by_menu:
                app.activate()
                open_by_menu(app, 1)
                harness.wait_until(lambda: "Zobrazit=1" in tabule_section(app), 10, "the choice written")
            wait_board_on(SECOND_RECT)
            start_clock(app)
            settings = app.ini_text()
            monitors.unplug()
            wait_no_board()
            # The clock runs on, and nothing else appears or changes.
            shown = app.icon_name()
            harness.wait_until(lambda: app.icon_name() != shown, 10, "the clock to run on")
            assert own_windows(app) == [app.window], own_windows(app)
            monitors.plug()
            wait_board_on(SECOND_RECT)
            assert app.running()
            assert RUNNING.match(app.icon_name() or ""), app.icon_name()
            assert app.ini_text() == settings, app.ini_text()


if __name__ == "__main__":
    if not harness.TwoMonitors.available():
        print("SKIP: the two-monitor X server needs root, Xorg and its dummy driver")
        sys.exit(77)
    with harness.TwoMonitors() as server:
        SERVER.append(server)
        harness.main([
            test_disagreement_is_measured_by_the_time_it_covers,
            test_option_opens_on_the_second_monitor,
            test_option_naming_no_monitor_leaves_the_board_closed,
            test_menu_opens_and_closes_and_remembers,
            test_restart_with_the_remembered_choice,
            test_hotkey_changes_both_windows,
            test_running_clock_shows_the_same_moment_in_both,
            test_board_on_the_operators_monitor_stays_on_top,
            test_unplugged_monitor_closes_the_board_and_plugged_back_reopens_it,
        ])
