"""velorina.exe under Wine: a match restored after a crash, with the clock run while the offer
was open, and then the window closed. The process must end, or the one-copy door stays held
and the program cannot be started again."""

import re
import shutil
import time

from wine_program import Program, harness, local_app_data, wine
from test_recovery import read_one
from test_smoke import SETTINGS, Notepad, wait_state

RECOVERY = r"^Velorina - obnovení zápasu$"
BOXES = re.compile(r"^Velorina %s - (ukončení aplikace|dotaz)$" % re.escape(harness.VERSION))


def crash_after_a_goal(notepad):
    """The first run: a home goal (journaled), then the process killed. Returns it."""
    app = Program(ini=SETTINGS)
    wait_state(lambda s: s, "the feed's state", 60)
    notepad.focus()
    harness.key("ctrl+d")
    wait_state(lambda s: s["home"]["score"] == 1, "the home goal")
    harness.wait_until(
        lambda: ((read_one(local_app_data(), "*.journal") or {}).get("home") or {}).get("score") == 1,
        20, "the goal in the journal")
    wine("taskkill", "/f", "/im", "velorina.exe", check=False, timeout=60)
    app.process.wait(30)
    return app


def close_answering_yes(app):
    """Closes the window: Ano to the question, the default to the report's offer."""
    harness.xdotool("windowactivate", "--sync", app.window)
    harness.key("alt+F4")
    deadline = time.monotonic() + 60
    while app.process.poll() is None and time.monotonic() < deadline:
        for box in harness.windows_named(BOXES.pattern):
            name = harness.xprop(box, "_NET_WM_NAME") or ""
            harness.xdotool("windowactivate", "--sync", box)
            harness.key("alt+a" if "ukončení" in name else "Return")
            time.sleep(0.5)
        time.sleep(0.2)


def test_restored_match_ends_at_close():
    # The hotkeys reach the program while a Wine window has the keyboard: notepad's.
    notepad = Notepad()
    first = None
    try:
        first = crash_after_a_goal(notepad)
        app = Program(exe=first.exe, keep_state=True)
        try:
            offer = harness.wait_window_named(RECOVERY, 60)
            wait_state(lambda s: s, "the feed's state", 60)
            notepad.focus()
            harness.key("ctrl+space")
            wait_state(lambda s: s["clock"]["running"], "the clock running")
            notepad.focus()
            harness.key("ctrl+space")
            wait_state(lambda s: not s["clock"]["running"], "the clock stopped")
            harness.xdotool("windowactivate", "--sync", offer)
            harness.key("Return")  # Obnovit, the default
            harness.wait_until(lambda: not harness.windows_named(RECOVERY), 20, "the offer gone")
            wait_state(lambda s: s["home"]["score"] == 1, "the restored goal")

            close_answering_yes(app)
            assert app.process.poll() is not None, "the process still runs after its window closed"
            assert app.process.returncode == 0, app.process.returncode
        finally:
            app.close()
        # The door is free: the program starts again.
        again = Program(exe=first.exe, keep_state=True)
        again.close()
    finally:
        notepad.close()
        if first and first.dir:
            shutil.rmtree(first.dir, ignore_errors=True)


if __name__ == "__main__":
    harness.main([test_restored_match_ends_at_close])
