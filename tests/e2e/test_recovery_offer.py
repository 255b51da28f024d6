"""While the recovery window waits after a crash, the feed (what the hall's board and the
stream read) shows the crashed match, marked as offered, with another program holding the
keyboard; the offer names the teams and the running penalty; Obnovit puts the restored match
on the views and opens the match window again, as it was open at the crash."""

import json
import shutil
import signal
import subprocess
import tempfile
import urllib.error
import urllib.request

import harness
from test_recovery import journal, start_with_feed

PIN = "161803"
MATCH = "^Velorina - zápas$"
RECOVERY = "^" + harness.RECOVERY_TITLE + "$"
HOME, GUEST = "Sokol <b>Brno</b>", "HC Vítkovice"


def action(port, **body):
    """Posts one action with the PIN, as a script would; returns the status."""
    request = urllib.request.Request(
        "http://127.0.0.1:%d/api/action" % port, method="POST",
        data=json.dumps(dict(body, pin=PIN)).encode(), headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(request, timeout=10) as reply:
            return reply.status
    except urllib.error.HTTPError as error:
        return error.code


def copied_text(window):
    """The window's text as Ctrl+C in it copies it, once clicked into as the operator would."""
    x, y, width, _ = harness.geometry(window)
    harness.click_at(x + width // 2, y + 12)
    harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(window), 20,
                       "the recovery window clicked into")
    harness.key("ctrl+c")

    def copied():
        out = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                             text=True, timeout=10).stdout
        return out if harness.RECOVERY_TITLE in out else None
    return harness.wait_until(copied, 20, "the offer's text on the clipboard")


def test_views_keep_the_crashed_match_until_the_answer():
    folder = tempfile.mkdtemp(prefix="velorina-offer-")
    state = tempfile.mkdtemp(prefix="velorina-offer-state-")
    env = {"XDG_STATE_HOME": state}
    port = harness.free_port()
    try:
        with start_with_feed(folder, env, port, "[Prenos]\r\nPin=%s\r\n" % PIN) as app, \
                harness.OtherClient():
            assert action(port, action="team-name", team="home", name=HOME) == 200
            assert action(port, action="team-name", team="guest", name=GUEST) == 200
            assert action(port, action="penalty", team="guest", player=7, length="02:00") == 200
            harness.key("ctrl+d")
            harness.key("ctrl+d")
            harness.key("ctrl+h")
            harness.key("ctrl+F11")
            harness.wait_window_named(MATCH, 15)
            left = harness.wait_until(
                lambda: (lambda j: j and j.get("matchWindowOpen") and j["home"]["score"] == 2
                         and j["guest"]["score"] == 1 and j)(journal(state)),
                20, "the match with its window open in the journal")
            before = harness.feed_state(port)
            app.process.send_signal(signal.SIGKILL)
            app.process.wait(10)
        assert "recovery" not in before, before

        with start_with_feed(folder, env, port) as app, harness.OtherClient():
            offered = harness.wait_until(
                lambda: (lambda s: s.get("recovery") == "offered" and s)(harness.feed_state(port)), 30,
                "the crashed match offered in the feed")
            for team, name, score in (("home", HOME, 2), ("guest", GUEST, 1)):
                assert (offered[team]["name"], offered[team]["score"]) == (name, score), offered
            assert [(p["player"], p["remaining"]) for p in offered["guest"]["timedPenalties"]] \
                == [(7, "02:00.0")], offered
            assert (offered["period"], offered["clock"]["full"], offered["clock"]["running"]) \
                == (left["period"], left["clock"], False), offered
            recovery = harness.wait_until(lambda: harness.windows_named(RECOVERY), 30, "the offer")[0]
            # Nothing of the crashed match's windows comes before the answer.
            assert not harness.windows_named(MATCH)
            text = copied_text(recovery)
            for part in ("Domácí: " + HOME, "Hosté: " + GUEST, "Domácí 2 : 1 Hosté",
                         "Hosté č. 7: zbývá 02:00.0"):
                assert part in text, text
            # Reading it answered nothing: the views still show the offered match.
            assert harness.feed_state(port).get("recovery") == "offered"
            harness.key("Return")  # Obnovit, the default button
            harness.wait_until(lambda: not harness.windows_named(RECOVERY), 20, "the offer to close")
            restored = harness.wait_until(
                lambda: (lambda s: "recovery" not in s and s)(harness.feed_state(port)), 20,
                "the restored match without the mark")
            for team in ("home", "guest"):
                assert (restored[team]["name"], restored[team]["score"], restored[team]["timedPenalties"]) \
                    == (offered[team]["name"], offered[team]["score"], offered[team]["timedPenalties"]), restored
            assert restored["rev"] > offered["rev"], (restored, offered)
            harness.wait_window_named(MATCH, 20)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    harness.main([test_views_keep_the_crashed_match_until_the_answer])
