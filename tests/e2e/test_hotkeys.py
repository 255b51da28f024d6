"""The seventeen system-wide shortcuts, pressed with xdotool while another program has the
keyboard focus: the clock read from the taskbar text, the counters, size and panel read
from the window's picture."""

import collections
import re
import subprocess
import time

import harness

STOPPED = re.compile(r"^(\d\d):(\d\d)\.(\d) - Velorina$")  # a stopped clock shows tenths
RUNNING = re.compile(r"^\d\d:\d\d - Velorina$")  # a running one whole seconds
PANEL_HEIGHT = 107  # the control panel along the bottom of the client area

# Each combination that changes something, with the one that takes the change back.
PAIRS = [
    ("ctrl+d", "ctrl+alt+d"),  # home score
    ("ctrl+h", "ctrl+alt+h"),  # guest score
    ("ctrl+F5", "ctrl+alt+F5"),  # home penalties or sets
    ("ctrl+F8", "ctrl+alt+F8"),  # guest penalties or sets
    ("ctrl+F1", "ctrl+alt+F1"),  # home timeouts
    ("ctrl+F12", "ctrl+alt+F12"),  # guest timeouts
    ("ctrl+Up", "ctrl+Down"),  # digit size
    ("ctrl+q", "ctrl+q"),  # hide, then restore the control panel
]


def other_has_focus(app):
    """Another client takes the keyboard focus; returns it once the window has redrawn
    itself as inactive, a moment later (its button loses the focus frame), so that every
    picture compared after it is of the inactive window."""
    other = harness.OtherClient()
    try:
        app.wait_painted()
    except BaseException:
        other.close()
        raise
    return other


def changed_from(app, before, what):
    """Waits until the window's picture differs from `before` and returns the new one."""
    return harness.wait_until(lambda: (lambda shot: shot if shot != before else None)(app.screenshot()),
                              15, what)


def back_to(app, picture, what):
    harness.wait_until(lambda: app.screenshot() == picture, 15, what)


def check_pair(app, forward, back):
    """`forward` changes the window and `back` puts it back exactly as it was."""
    before = app.screenshot()
    harness.key(forward)
    changed_from(app, before, "%s to change the window" % forward)
    harness.key(back)
    back_to(app, before, "%s to take %s back" % (back, forward))


def restored(app, other):
    """Restores the minimised window, gives the focus back to the other client and returns
    the window's picture once it has been drawn and stays the same."""
    app.restore()
    other.focus()
    previous = [None]

    def same_twice():
        shot = app.screenshot()
        steady = shot == previous[0]
        previous[0] = shot
        return shot if steady else None
    return harness.wait_until(same_twice, 15, "the restored window to be drawn", interval=0.3)


def wait_running(app):
    """Waits until the clock runs and has passed its first second, so that once stopped it
    reads other than where it began."""
    harness.wait_until(lambda: RUNNING.match(app.icon_name() or "") and not app.icon_name().startswith("00:00 "),
                       15, "the clock to run")


def wait_stopped(app):
    return harness.wait_until(lambda: (lambda t: t if STOPPED.match(t or "") else None)(app.icon_name()),
                              15, "the clock to stop")


def start_and_stop(app):
    """Ctrl+Space runs the clock, a second Ctrl+Space stops it a second or more later;
    returns the stopped text."""
    harness.key("ctrl+space")
    wait_running(app)
    harness.key("ctrl+space")
    return wait_stopped(app)


def count_down(app, start, zero, combo="ctrl+alt+d"):
    """Presses `combo` (home score -1), one step at a time, until the picture is `zero`
    again; returns how many presses that took, which is the home score the picture `start`
    showed."""
    presses, shot = 0, start
    while shot != zero:
        assert presses < 999, "the home score never came back to 0"
        harness.key(combo)
        presses += 1
        shot = changed_from(app, shot, "%s press %d to lower the score" % (combo, presses))
    return presses


def panel_hidden(shot):
    """The hidden control panel is one band of the background colour, with only the small
    restore button on it."""
    band = shot.crop(0, shot.height - PANEL_HEIGHT + 12, shot.width, PANEL_HEIGHT - 12)
    colours = collections.Counter(band.pixel(x, y) for y in range(0, band.height, 3)
                                  for x in range(0, band.width, 3))
    return colours.most_common(1)[0][1] > 0.97 * sum(colours.values())


def test_start_and_stop_from_another_program():
    with harness.App() as app, other_has_focus(app) as other:
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 10, "the first taskbar text")
        other.focus()  # in case the window manager handed the focus on late
        stopped = start_and_stop(app)
        assert stopped != "00:00.0 - Velorina", stopped
        assert harness.xdotool("getactivewindow") == str(other.window), "the focus moved"


def test_every_combination_steps_and_steps_back():
    with harness.ServerKeysReleased(), harness.App() as app, other_has_focus(app):
        for forward, back in PAIRS:
            check_pair(app, forward, back)


def test_score_steps_and_repeats_while_held():
    with harness.App() as app, other_has_focus(app):
        zero = app.screenshot()
        harness.key("ctrl+d")
        one = changed_from(app, zero, "Ctrl+D to raise the home score")
        harness.key("ctrl+d")
        two = changed_from(app, one, "Ctrl+D to raise it again")
        assert count_down(app, two, zero) == 2

        # Held down, the combination repeats: one step per repeat of the key.
        harness.xdotool("keydown", "ctrl+d")
        try:
            time.sleep(1.0)  # the server repeats after about 0.66 s, then every 40 ms
        finally:
            harness.xdotool("keyup", "ctrl+d")
        held = changed_from(app, zero, "the held Ctrl+D to raise the score")
        reached = count_down(app, held, zero)
        assert reached >= 5, "only %d steps while held" % reached


def test_timeout_only_while_stopped():
    with harness.App() as app, other_has_focus(app):
        # Running: Ctrl+T does nothing, and the game goes on from where it was.
        harness.key("ctrl+space")
        wait_running(app)
        harness.key("ctrl+t", "ctrl+space")
        stopped = wait_stopped(app)
        assert stopped != "00:00.0 - Velorina", stopped

        # Stopped: Ctrl+T brings the timeout, which counts up from zero by default.
        harness.key("ctrl+t")
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 15, "the timeout to be shown")


def test_panel_hides_and_comes_back():
    with harness.App() as app, other_has_focus(app):
        shown = app.screenshot()
        assert not panel_hidden(shown)
        harness.key("ctrl+q")
        hidden = changed_from(app, shown, "Ctrl+Q to hide the panel")
        assert panel_hidden(hidden)
        harness.key("ctrl+q")
        back_to(app, shown, "Ctrl+Q to restore the panel")


def test_while_minimised():
    with harness.App() as app, other_has_focus(app) as other:
        app.minimise()
        assert start_and_stop(app) != "00:00.0 - Velorina"
        harness.key("ctrl+t")  # the timeout counts up from zero by default
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 15, "Ctrl+T to show the timeout")
        assert app.minimised()
        zero = restored(app, other)  # the stopped clock, score 0, panel shown

        app.minimise()
        harness.key("ctrl+d", "ctrl+d", "ctrl+d", "ctrl+alt+d", "ctrl+q")
        hidden = restored(app, other)
        assert panel_hidden(hidden)
        harness.key("ctrl+q")
        shown = changed_from(app, hidden, "Ctrl+Q to restore the panel")
        assert count_down(app, shown, zero) == 2


def test_combination_held_by_another_program():
    with harness.KeyGrabber("ctrl", "q"), harness.ServerKeysReleased(), harness.App() as app, \
            other_has_focus(app):
        shown = app.screenshot()
        # Ctrl+Q belongs to the other program: the panel stays. Ctrl+D after it shows that
        # both have been through.
        harness.key("ctrl+q", "ctrl+d")
        one = changed_from(app, shown, "Ctrl+D to raise the score")
        assert not panel_hidden(one)
        harness.key("ctrl+alt+d")
        back_to(app, shown, "Ctrl+Alt+D to lower it")

        # The other sixteen still work.
        for forward, back in PAIRS[:-1]:
            check_pair(app, forward, back)
        assert start_and_stop(app) != "00:00.0 - Velorina"
        harness.key("ctrl+t")  # the timeout counts up from zero by default
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 15, "Ctrl+T to show the timeout")

        # The panel still hides with its own button.
        _, _, width, height = app.geometry()
        button = (round(912 * width / 918.0), height - PANEL_HEIGHT + 2 + 4)
        app.click(*button)
        # The click also makes the window active, which it may draw before it hides the
        # panel: wait for the hidden panel, not for the first picture that differs.
        harness.wait_until(lambda: panel_hidden(app.screenshot()), 15,
                           "the button to hide the panel")


def test_combinations_from_the_settings_file():
    ini = ("[Velorina]\r\nVelikost=100\r\n[Klavesy]\r\nSkoreDomaciPlus=Ctrl+J\r\n"
           "SkoreDomaciMinus=Ctrl+Shift+J\r\nCasStartStop=Ctrl+Nic\r\nVelikostPlus=Ctrl+Shift+F1\r\n"
           "PrepnoutNaTimeout=Ctrl+Alt+F3\r\n")
    with harness.App(ini=ini) as app, other_has_focus(app):
        zero = app.screenshot()
        # Ctrl+J raises the home score twice; Ctrl+D and Ctrl+Alt+D do nothing any more.
        assert home_score_after(app, zero, "ctrl+j", "ctrl+d", "ctrl+j", "ctrl+alt+d", down="ctrl+shift+j") == 2

        # A combination chosen for an action wins over the one that stands in for a
        # terminal switch (Ctrl+Alt+F1, home timeouts -1, registered before it).
        check_pair(app, "ctrl+shift+F1", "ctrl+Down")

        # The unreadable one keeps its default, and says so once.
        assert start_and_stop(app) != "00:00.0 - Velorina"
        line = ("velorina: [Klavesy] CasStartStop=Ctrl+Nic: nečitelná kombinace kláves, "
                "platí výchozí Ctrl+Space")
        assert app.output().splitlines().count(line) == 1, app.output()
        # The keymap makes Ctrl+Alt+F3 a console switch: refused, Ctrl+T stays.
        line = ("velorina: [Klavesy] PrepnoutNaTimeout=Ctrl+Alt+F3: kombinace přepíná na "
                "textovou konzoli a žádný program ji nedostane, platí výchozí Ctrl+T")
        assert app.output().splitlines().count(line) == 1, app.output()
        harness.key("ctrl+t")
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 15, "Ctrl+T to show the timeout")


def home_score_after(app, zero, *combos, down="ctrl+alt+d"):
    """Presses `combos` from a home score of 0 and returns the score they leave, counted
    with `down`; hiding and restoring the panel after them shows that every press has been
    through."""
    harness.key(*(list(combos) + ["ctrl+q"]))
    harness.wait_until(lambda: panel_hidden(app.screenshot()), 15, "Ctrl+Q to hide the panel")
    harness.key("ctrl+q")
    shown = harness.wait_until(lambda: (lambda shot: None if panel_hidden(shot) else shot)(app.screenshot()),
                               15, "Ctrl+Q to restore the panel")
    return count_down(app, shown, zero, down)


def test_terminal_switches_also_on_ctrl_shift():
    # The standard keymap makes Ctrl+Alt+F1..F12 switch virtual terminals: each of those
    # four decreases answers to Ctrl+Shift and its key as well.
    with harness.App() as app, other_has_focus(app):
        for forward, _ in PAIRS[2:6]:
            check_pair(app, forward, forward.replace("ctrl+", "ctrl+shift+"))
        # Ctrl+Alt+D switches nothing, so Ctrl+Shift+D stays free for other programs.
        assert home_score_after(app, app.screenshot(), "ctrl+d", "ctrl+shift+d") == 1


def setxkbmap(*args):
    subprocess.run(["setxkbmap"] + list(args), check=True, timeout=30)


def test_czech_keymap_on_xorg():
    """AltGr stands for Alt on a Czech keymap, and Ctrl+Shift for a terminal switch only where
    the keymap has one. Xvfb here keeps its keymap whatever setxkbmap asks, so this runs on
    Xorg's dummy driver, which needs root."""
    if not harness.TwoMonitors.available():
        print("SKIP test_czech_keymap_on_xorg: Xorg with the dummy driver needs root", flush=True)
        return
    altgr = "ISO_Level3_Shift"
    with harness.TwoMonitors():
        setxkbmap("cz")
        with harness.App() as app, other_has_focus(app):
            for forward, back in [("ctrl+d", "ctrl+%s+d" % altgr),  # AltGr in place of Alt
                                  ("ctrl+h", "ctrl+%s+h" % altgr),
                                  ("ctrl+F5", "%s+F5" % altgr),  # AltGr alone types nothing here
                                  ("ctrl+F1", "ctrl+%s+F1" % altgr),
                                  ("ctrl+F12", "ctrl+shift+F12")]:
                check_pair(app, forward, back)
            # AltGr+D types "đ": it stays with the program that has the focus.
            zero = app.screenshot()
            assert home_score_after(app, zero, "ctrl+d", altgr + "+d") == 1
            # Every lock state.
            for lock in ["Num_Lock", "Caps_Lock"]:
                harness.key(lock)
                try:
                    check_pair(app, "ctrl+d", "ctrl+%s+d" % altgr)
                    check_pair(app, "ctrl+F8", "%s+F8" % altgr)
                finally:
                    harness.key(lock)

        # Without terminal switches in the keymap, Ctrl+Shift+F1 is left alone.
        setxkbmap("-option", "srvrkeys:none")
        with harness.App() as app, other_has_focus(app):
            zero = app.screenshot()
            harness.key("ctrl+F1", "ctrl+shift+F1", "ctrl+q")
            hidden = harness.wait_until(lambda: (lambda shot: shot if panel_hidden(shot) else None)(app.screenshot()),
                                        15, "Ctrl+Q to hide the panel")
            harness.key("ctrl+q")
            raised = changed_from(app, hidden, "Ctrl+Q to restore the panel")
            assert raised != zero, "Ctrl+Shift+F1 lowered the home timeouts"
            harness.key("ctrl+alt+F1")
            back_to(app, zero, "Ctrl+Alt+F1 to lower the home timeouts")


def test_while_close_question_is_open():
    # xdotool matches bytes: each Czech letter is one or two of them.
    question = r"^Velorina 1\.0\.0\.36 - ukon.{1,2}en.{1,2} aplikace$"
    with harness.App() as app:
        app.activate()
        harness.key("alt+F4")
        box = harness.wait_window_named(question)
        start_and_stop(app)

        before = app.screenshot()
        harness.key("ctrl+d")
        changed_from(app, before, "Ctrl+D to raise the score behind the question")
        harness.key("ctrl+alt+d")
        back_to(app, before, "Ctrl+Alt+D to lower it again")

        assert harness.windows_named(question) == [box], "the question went away"
        harness.xdotool("windowactivate", "--sync", box)
        harness.key("Return")  # No is preselected
        harness.wait_until(lambda: not harness.windows_named(question), 10, "the question to close")
        assert app.running()


if __name__ == "__main__":
    harness.main([
        test_start_and_stop_from_another_program,
        test_every_combination_steps_and_steps_back,
        test_score_steps_and_repeats_while_held,
        test_timeout_only_while_stopped,
        test_panel_hides_and_comes_back,
        test_while_minimised,
        test_combination_held_by_another_program,
        test_combinations_from_the_settings_file,
        test_terminal_switches_also_on_ctrl_shift,
        test_czech_keymap_on_xorg,
        test_while_close_question_is_open,
    ])
