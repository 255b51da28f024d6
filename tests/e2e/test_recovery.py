"""A match survives a crash: play, kill the program outright, start it again with the same
settings file and take the match back from the recovery window; a clean end leaves nothing
to recover."""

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


def journal(state):
    """The one journal in the state folder, read, or None while there is none (or it is being
    replaced)."""
    files = glob.glob(os.path.join(state, "Velorina", "*.journal"))
    if len(files) != 1:
        return None
    try:
        with open(files[0], encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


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
            recovery = harness.wait_window_named("^" + harness.RECOVERY_TITLE + "$", 30)
            # START keeps the keyboard: the recovery window is not the active one.
            harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(app.window), 20,
                               "the main window to stay active")
            assert harness.xdotool("getactivewindow") != str(recovery)

            harness.xdotool("windowactivate", "--sync", recovery)
            harness.key("Return")  # Obnovit is the default button
            harness.wait_until(lambda: not harness.windows_named("^" + harness.RECOVERY_TITLE + "$"), 20,
                               "the recovery window to close")
            # The clock value is back, stopped, on the taskbar.
            harness.wait_until(lambda: app.icon_name() == left["clock"] + " - Velorina", 20,
                               "the restored clock value")
            # Restored through the fields, the match is journaled again as the display shows it.
            restored = harness.wait_until(
                lambda: (lambda j: j and j["written"] != left["written"] and j)(journal(state)),
                20, "the restored match in the journal")
            assert (restored["home"]["score"], restored["guest"]["score"]) == (3, 2), restored
            assert (restored["period"], restored["kind"], restored["clock"]) == (2, 0, left["clock"]), restored
            assert not restored["running"] and not restored["closed"], restored

            # A clean end: the close question answered Yes marks the journal closed.
            app.activate()
            harness.key("alt+F4")
            box = harness.wait_window_named(QUESTION)
            harness.xdotool("windowactivate", "--sync", box)
            harness.key("alt+a")  # Ano
            harness.wait_until(lambda: not app.running(), 20, "the program to end")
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


if __name__ == "__main__":
    harness.main([test_killed_match_is_restored])
