"""The match's log survives a crash: goals by hotkey, the program killed outright while the
clock runs, then started again with the same settings file and the match taken back with
Obnovit: the log still holds every event written before the kill and goes on from there;
closed cleanly, the match is kept with the matches played."""

import glob
import json
import os
import shutil
import signal
import tempfile

import harness
from test_recovery import answer_offer, close_with_yes


def log_events(path):
    """The events of a log file, each as (kind, team, value); a torn last line is left out.
    None while the file is missing or has no head yet."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError:
        return None
    try:
        if json.loads(lines[0]).get("log") != "velorina-match-log":
            return None
    except ValueError:
        return None
    events = []
    for number, line in enumerate(lines[1:], start=1):
        if not line:
            continue
        try:
            e = json.loads(line)
        except ValueError:
            # Only the last line may be torn, and only by the kill.
            assert number == len(lines) - 1, (path, number, line)
            continue
        events.append((e["kind"], e.get("team"), e.get("value")))
    return events


def one(state, pattern):
    files = glob.glob(os.path.join(state, "Velorina", pattern))
    assert len(files) <= 1, files
    return files[0] if files else None


def running_log(state):
    path = one(state, "*.log")
    return log_events(path) if path else None


PLAYED = [
    ("score", "home", 1),
    ("score", "home", 2),
    ("score", "guest", 1),
    ("clock-started", None, None),
    ("score", "home", 3),
]


def test_killed_match_keeps_its_log():
    folder = tempfile.mkdtemp(prefix="velorina-log-")
    state = tempfile.mkdtemp(prefix="velorina-log-state-")
    env = {"XDG_STATE_HOME": state}
    try:
        with harness.App(folder=folder, env=env) as app:
            app.activate()
            harness.wait_until(lambda: running_log(state) == [], 20, "the new match's log")
            harness.key("ctrl+d", "ctrl+d", "ctrl+h", "ctrl+space", "ctrl+d")
            harness.wait_until(lambda: running_log(state) == PLAYED, 20, "the goals in the log")
            # Killed while the clock runs, right after the last event reached the file.
            app.process.send_signal(signal.SIGKILL)
            app.process.wait(10)
        assert running_log(state) == PLAYED, running_log(state)

        with harness.App(folder=folder, env=env) as app:
            # While the offer is open, the crashed match's log waits beside the new one.
            harness.wait_until(lambda: one(state, "*.log.held"), 20, "the held log")
            assert log_events(one(state, "*.log.held")) == PLAYED
            answer_offer(app)
            harness.wait_until(lambda: not one(state, "*.log.held"), 20, "the held log to go")
            assert running_log(state) == PLAYED, running_log(state)
            # It goes on from where it was.
            app.activate()
            harness.key("ctrl+h")
            harness.wait_until(lambda: running_log(state) == PLAYED + [("score", "guest", 2)], 20,
                               "the next goal in the log")
            close_with_yes(app)

        # Closed cleanly: the whole match is kept, and nothing is left running.
        assert not one(state, "*.log"), one(state, "*.log")
        kept = glob.glob(os.path.join(state, "Velorina", "matches", "*.log"))
        assert len(kept) == 1, kept
        assert log_events(kept[0]) == PLAYED + [("score", "guest", 2)], log_events(kept[0])
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    harness.main([test_killed_match_keeps_its_log])
