"""A match survives a crash: play, kill the program outright, start it again with the same
settings file and take the match back from the recovery window, which is found on top as the
operator finds it; closing the program while it is open keeps the match for the next start;
a clean end leaves nothing to recover."""

import glob
import json
import os
import re
import shutil
import signal
import tempfile

import harness

PANEL_HEIGHT = 107
QUESTION = r"ukončení aplikace$"


def read_one(state, pattern):
    """The one file of that pattern in the state folder, read, or None while there is none
    (or it is being replaced)."""
    files = glob.glob(os.path.join(state, "Velorina", pattern))
    if len(files) != 1:
        return None
    try:
        with open(files[0], encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def journal(state):
    """The one journal in the state folder, read."""
    return read_one(state, "*.journal")


def held(state):
    """The match waiting for an answer, read."""
    return read_one(state, "*.journal.held")


def stacking():
    """The managed windows, bottom to top."""
    out = harness._run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).stdout
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def uncovered_on_top(app):
    """The recovery window as the operator meets it, or None: shown, above the main window,
    and no window above it covers any of it; the main window keeps the keyboard."""
    found = harness.windows_named("^" + harness.RECOVERY_TITLE + "$")
    if len(found) != 1:
        return None
    recovery = found[0]
    order = stacking()
    if recovery not in order or app.window not in order:
        return None
    if order.index(recovery) < order.index(app.window):
        return None
    mine = harness.geometry(recovery)
    for above in order[order.index(recovery) + 1:]:
        if "IsViewable" in harness._run(["xwininfo", "-id", str(above)], check=False).stdout \
                and overlap(mine, harness.geometry(above)):
            return None
    return recovery


def answer_offer(app):
    """Finds the offer on top without raising it, clicks into it as the operator would and
    presses Return (Obnovit is the default button)."""
    recovery = harness.wait_until(lambda: uncovered_on_top(app), 30, "the recovery window on top, uncovered")
    # START keeps the keyboard: the recovery window is not the active one.
    harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(app.window), 20,
                       "the main window to stay active")
    x, y, width, _ = harness.geometry(recovery)
    harness.click_at(x + width // 2, y + 12)
    harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(recovery), 20,
                       "the recovery window clicked into")
    harness.key("Return")
    harness.wait_until(lambda: not harness.windows_named("^" + harness.RECOVERY_TITLE + "$"), 20,
                       "the recovery window to close")


def close_with_yes(app):
    """Alt+F4 on the main window, and Ano to the close question."""
    app.activate()
    harness.key("alt+F4")
    box = harness.wait_window_named(QUESTION)
    harness.xdotool("windowactivate", "--sync", box)
    harness.key("alt+a")  # Ano
    harness.decline_report_and_end(app)


def tenths(text):
    m = re.match(r"^(\d\d):(\d\d)\.(\d)$", text or "")
    return int(m.group(1)) * 600 + int(m.group(2)) * 10 + int(m.group(3)) if m else None


def play(app, state):
    app.activate()
    for combo in ["ctrl+d"] * 3 + ["ctrl+h"] * 2:
        harness.key(combo)
    # The period has no hotkey: its field's Up arrow steps it.
    _, _, _, height = app.geometry()
    app.click(250 + 178 + 2 + 8, height - PANEL_HEIGHT + 5 + 8 + 29 + 13)
    harness.key("Up")
    harness.key("ctrl+t")
    harness.wait_until(lambda: (journal(state) or {}).get("kind") == 0, 20, "the timeout in the journal")
    harness.key("ctrl+space")
    # Running, the journal follows the clock once a second.
    return harness.wait_until(
        lambda: (lambda j: j and j["running"] and (tenths(j["clock"]) or 0) >= 20 and j)(journal(state)),
        30, "the running clock in the journal")


def test_killed_match_is_restored():
    folder = tempfile.mkdtemp(prefix="velorina-recovery-")
    state = tempfile.mkdtemp(prefix="velorina-recovery-state-")
    env = {"XDG_STATE_HOME": state}
    try:
        with harness.App(folder=folder, env=env) as app:
            play(app, state)
            app.process.send_signal(signal.SIGKILL)
            app.process.wait(10)
        left = journal(state)
        assert left and not left["closed"], left
        assert (left["home"]["score"], left["guest"]["score"], left["period"], left["kind"]) == (3, 2, 2, 0), left

        with harness.App(folder=folder, env=env) as app:
            harness.wait_until(lambda: uncovered_on_top(app), 30, "the recovery window on top, uncovered")
            assert held(state) == left, held(state)
            # Played meanwhile, the new match has a journal of its own.
            harness.key("ctrl+h")
            harness.wait_until(lambda: (journal(state) or {}).get("guest", {}).get("score") == 1, 20,
                               "the new match in the journal")
            # Closing the program is no answer: the offer comes again.
            close_with_yes(app)
        assert journal(state)["closed"], journal(state)
        assert held(state) == left, held(state)

        with harness.App(folder=folder, env=env) as app:
            answer_offer(app)
            # The clock value is back, stopped, on the taskbar.
            harness.wait_until(lambda: app.icon_name() == left["clock"] + " - Velorina", 20,
                               "the restored clock value")
            # Restored through the fields, the match is journaled again as the display shows it.
            restored = harness.wait_until(
                lambda: (lambda j: j and not j["closed"] and j["written"] != left["written"] and j)(journal(state)),
                20, "the restored match in the journal")
            assert (restored["home"]["score"], restored["guest"]["score"]) == (3, 2), restored
            assert (restored["period"], restored["kind"], restored["clock"]) == (2, 0, left["clock"]), restored
            assert not restored["running"] and not restored["closed"], restored
            # Answered, the held match goes.
            harness.wait_until(lambda: held(state) is None and not glob.glob(os.path.join(state, "Velorina", "*.held")),
                               20, "the held match to go")

            # A clean end: the close question answered Yes marks the journal closed.
            close_with_yes(app)
        assert journal(state)["closed"], journal(state)

        with harness.App(folder=folder, env=env) as app:
            app.activate()
            # Only a program that offers nothing goes on journaling at once.
            harness.key("ctrl+h")
            harness.wait_until(lambda: (journal(state) or {}).get("closed") is False, 20,
                               "the new match in the journal")
            assert journal(state)["guest"]["score"] == 1
            assert not harness.windows_named("^" + harness.RECOVERY_TITLE + "$")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(state, ignore_errors=True)


def penalty_text(tenths_left):
    return "%02d:%02d.%d" % (tenths_left // 600, tenths_left // 10 % 60, tenths_left % 10)


def start_with_feed(folder, env, port, ini=None):
    """A copy in that folder with its feed on that port, once the feed answers."""
    app = harness.App(folder=folder, env=env, args=["--port", str(port)], feed=True, ini=ini)
    harness.wait_until(lambda: harness.feed_state(port), 20, "the feed to answer")
    return app


def test_killed_match_keeps_its_running_penalties():
    folder = tempfile.mkdtemp(prefix="velorina-recovery-")
    state = tempfile.mkdtemp(prefix="velorina-recovery-state-")
    env = {"XDG_STATE_HOME": state}
    port = harness.free_port()

    def start(ini=None):
        return start_with_feed(folder, env, port, ini)

    def remaining(team):
        return [p["remaining"] for p in harness.feed_state(port)[team]["timedPenalties"]]

    try:
        with start("[Prenos]\r\nPin=161803\r\n") as app, harness.OtherClient():
            # Two penalties given a second and a half of play apart, the clock running on.
            harness.key("ctrl+space")
            harness.wait_until(lambda: tenths(harness.feed_state(port)["clock"]["full"]) >= 10, 10,
                               "the clock to run")
            harness.key("ctrl+F6")
            harness.wait_until(lambda: remaining("home"), 10, "the home penalty")
            given = harness.feed_state(port)["home"]["timedPenalties"][0]
            harness.wait_until(lambda: remaining("home")[0] <= "01:58.5", 10, "play to go on")
            harness.key("ctrl+F9")
            harness.wait_until(
                lambda: (lambda j: j and j["running"] and len(j["guest"]["timedPenalties"]) == 1
                         and j["gameTenths"] >= j["guest"]["timedPenalties"][0]["startedAt"] + 10
                         and j)(journal(state)), 20, "both penalties running in the journal")
            app.process.send_signal(signal.SIGKILL)
            app.process.wait(10)
        left = journal(state)
        assert given["id"] == left["home"]["timedPenalties"][0]["id"], (given, left)
        expected = {team: [penalty_text(p["length"] - (left["gameTenths"] - p["startedAt"]))
                           for p in left[team]["timedPenalties"]] for team in ("home", "guest")}
        assert len(expected["home"]) == len(expected["guest"]) == 1, left
        assert expected["home"][0] < expected["guest"][0] < "02:00.0", expected

        with start() as app:
            answer_offer(app)
            harness.wait_until(lambda: harness.feed_state(port)["clock"]["full"] == left["clock"], 20,
                               "the restored clock")
            assert {team: remaining(team) for team in expected} == expected, harness.feed_state(port)
            # They go on with the clock from where they were, and nowhere else.
            with harness.OtherClient():
                harness.key("ctrl+space")
                harness.wait_until(lambda: tenths(harness.feed_state(port)["clock"]["full"])
                                   >= tenths(left["clock"]) + 10, 10, "the clock to run again")
                harness.key("ctrl+space")
                harness.wait_until(lambda: not harness.feed_state(port)["clock"]["running"], 10,
                                   "the clock to stop")
            now = harness.feed_state(port)
            ran = tenths(now["clock"]["full"]) - tenths(left["clock"])
            for team in expected:
                assert [tenths(r) for r in remaining(team)] \
                    == [tenths(r) - ran for r in expected[team]], (team, now, expected)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    harness.main([test_killed_match_is_restored, test_killed_match_keeps_its_running_penalties])
