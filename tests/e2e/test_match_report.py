"""A match played by hotkeys and reported: three goals that stand and one taken back across
two periods; the report exported from the match window by the keyboard alone (CSV, PDF and
its picture checked as their users read them), the same match as /api/log and as /report in
Chromium, the report offered when the program is closed, `--protokol` without a display
writing the match again, or saying why it cannot, and the match written again from the
past matches after a restart."""

import base64
import json
import os
import re
import shutil
import socket
import stat
import subprocess
import tempfile
import time
import urllib.request

import browser
import harness
import report_checks

PIN = "482915"
SETTINGS = "[Prenos]\r\nPin=%s\r\n" % PIN
MATCH = "^Velorina - zápas$"
QUESTION = r"^Velorina .* - ukončení aplikace$"
OFFER = r"^Velorina .* - dotaz$"
HOME, GUEST = "DOMÁCÍ", "HOSTÉ"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def get_json(port, path):
    with urllib.request.urlopen("http://127.0.0.1:%d%s" % (port, path), timeout=10) as reply:
        return json.loads(reply.read())


def action(port, name):
    request = urllib.request.Request(
        "http://127.0.0.1:%d/api/action" % port, method="POST",
        data=json.dumps({"action": name, "pin": PIN}).encode(),
        headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as reply:
        assert reply.status == 200


def score_events(port):
    return [e for e in get_json(port, "/api/log")["events"] if e["kind"] == "score"]


def press_and_wait(port, combo, team, value):
    """A score hotkey, pressed while another program has the keyboard, and the log's event."""
    before = len(score_events(port))
    harness.key(combo)
    harness.wait_until(lambda: get_json(port, "/api/state")[team]["score"] == value, 10,
                       "%s to give %s %d" % (combo, team, value))
    events = harness.wait_until(lambda: len(score_events(port)) > before and score_events(port),
                                10, "the log to hold the change")
    return events[-1]


def clock_moves(port):
    """Waits until the running clock shows a new tenth, so each goal has a time of its own."""
    shown = get_json(port, "/api/state")["clock"]["full"]
    harness.wait_until(lambda: get_json(port, "/api/state")["clock"]["full"] != shown, 10,
                       "the clock to move")


def goal_line(event, home, guest):
    team = HOME if event["team"] == "home" else GUEST
    return "%d. část %s · %d : %d · %s" % (event["period"], event["clock"], home, guest, team)


def run_report_command(app, folder, *settings):
    """`velorina --protokol FOLDER [SETTINGS]` in the program's folder, with no display."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_STATE_HOME"] = app.state_dir
    done = subprocess.run([app.program, "--protokol", folder] + list(settings), cwd=app.dir,
                          env=env, capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def test_a_match_by_hotkeys_reported_every_way():
    port = free_port()
    out = tempfile.mkdtemp(prefix="velorina-protokoly-")
    app = harness.App(args=["--port", str(port)], ini=SETTINGS, feed=True)
    try:
        harness.wait_until(lambda: get_json(port, "/api/state"), 20, "the feed to answer")
        with harness.OtherClient():
            harness.key("ctrl+space")
            harness.wait_until(lambda: get_json(port, "/api/state")["clock"]["running"], 10,
                               "the clock to run")
            clock_moves(port)
            first = press_and_wait(port, "ctrl+d", "home", 1)
            clock_moves(port)
            second = press_and_wait(port, "ctrl+h", "guest", 1)
            action(port, "period+1")
            harness.wait_until(lambda: get_json(port, "/api/state")["period"] == 2, 10,
                               "the second period")
            clock_moves(port)
            third = press_and_wait(port, "ctrl+d", "home", 2)
            clock_moves(port)
            wrong = press_and_wait(port, "ctrl+d", "home", 3)
            clock_moves(port)
            taken_back = press_and_wait(port, "ctrl+alt+d", "home", 2)
            harness.key("ctrl+space")
            harness.wait_until(lambda: not get_json(port, "/api/state")["clock"]["running"], 10,
                               "the clock to stop")
        assert [(e["period"], e["team"], e["previous"], e["value"], e["correction"])
                for e in (first, second, third, wrong, taken_back)] == [
            (1, "home", 0, 1, False), (1, "guest", 0, 1, False), (2, "home", 1, 2, False),
            (2, "home", 2, 3, False), (2, "home", 3, 2, True)]
        goals = [goal_line(first, 1, 0), goal_line(second, 1, 1), goal_line(third, 2, 1)]
        log = get_json(port, "/api/log")
        # Teams without a name: the log keeps no name, the report calls them by the side's word.
        assert log["omitted"] == 0 and log["home"] == "" and log["guest"] == "", log
        assert any(e["kind"] == "period" and e["value"] == 2 for e in log["events"])

        # Exported from the match window by the keyboard: the folder typed, Alt+E.
        harness.key("ctrl+F11")
        match = harness.wait_window_named(MATCH, 15)
        harness.xdotool("windowactivate", "--sync", match)
        harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(match), 10,
                           "the match window to have the keyboard")
        harness.key("alt+k")
        harness.key("ctrl+a")
        harness.type_text(out)
        harness.key("alt+e")
        day = log["began"][:10]
        base = "%s %s - %s" % (day, HOME, GUEST)
        names = [base + ".csv", base + ".pdf"]
        # Each file appears whole, by a rename; nothing else is left beside them.
        harness.wait_until(lambda: sorted(os.listdir(out)) == names, 20,
                           "the two files, and only they (%s)" % os.listdir(out))
        csv_path, pdf_path = (os.path.join(out, n) for n in names)

        rows = report_checks.read_csv(csv_path)
        assert len(rows) == len(log["events"]), (len(rows), len(log["events"]))
        scores = [r for r in rows if r["Událost"] == "skóre"]
        assert [(r["Část"], r["Čas hry"], r["Tým"], r["Hodnota"], r["Oprava"]) for r in scores] == [
            (str(e["period"]), e["clock"], HOME if e["team"] == "home" else GUEST,
             str(e["value"]), "ano" if e["correction"] else "")
            for e in (first, second, third, wrong, taken_back)], scores
        report_checks.check_pdf(pdf_path, [HOME, GUEST], "2 : 1", goals)
        png = report_checks.render_png(pdf_path, os.path.join(
            report_checks.artifacts("report"), "e2e-report"))
        report_checks.check_chart_colours(png)

        # The same match as the feed's printable page, in a real browser.
        with browser.Browser(1280, 1800) as page:
            page.open("http://127.0.0.1:%d/report" % port)
            text = page.evaluate("document.body.innerText")
            flat = re.sub(r"\s+", " ", text)
            for words in [HOME + " – " + GUEST, "2 : 1", "1. část 1 : 1", "2. část 1 : 0"] + goals:
                assert words in flat, (words, flat)
            strokes = page.evaluate("Array.from(document.querySelectorAll('svg polyline'))"
                                    ".map((p) => getComputedStyle(p).stroke)")
            assert strokes == ["rgb(21, 101, 192)", "rgb(211, 47, 47)"], strokes
            assert page.evaluate("document.querySelectorAll('svg line.period').length") == 2
            assert page.evaluate("document.querySelector('svg').getBoundingClientRect().width") > 500
            printed = os.path.join(report_checks.artifacts("report"), "e2e-page.pdf")
            with open(printed, "wb") as f:
                f.write(base64.b64decode(page.call("Page.printToPDF", paperWidth=8.27,
                                                   paperHeight=11.69)["data"]))
            assert report_checks.pdf_pages(printed)[0] == 1

        # One more goal, then closing: the report is offered, and Yes writes it again.
        with harness.OtherClient():
            harness.key("ctrl+h")
            harness.wait_until(lambda: get_json(port, "/api/state")["guest"]["score"] == 2, 10,
                               "a guest goal")
        app.activate()
        harness.key("alt+F4")
        box = harness.wait_window_named(QUESTION, 15)
        harness.xdotool("windowactivate", "--sync", box)
        harness.key("alt+a")
        offer = harness.wait_window_named(OFFER, 15)
        harness.xdotool("windowactivate", "--sync", offer)
        harness.key("alt+a")
        harness.wait_until(lambda: not app.running(), 20, "the program to end")
        rows = report_checks.read_csv(csv_path)
        assert rows[-1]["Událost"] == "skóre" and rows[-1]["Tým"] == GUEST, rows[-1]
        report_checks.check_pdf(pdf_path, [HOME, GUEST], "2 : 2", goals)
        with open(csv_path, "rb") as f:
            closed_csv = f.read()

        # --protokol without a display: the match as it was closed, byte for byte the same CSV.
        again = tempfile.mkdtemp(prefix="velorina-protokol-")
        status, stdout, stderr = run_report_command(app, again)
        assert status == 0, (status, stderr)
        assert stdout.splitlines() == [os.path.join(again, base + ".csv"),
                                       os.path.join(again, base + ".pdf")], stdout
        with open(os.path.join(again, base + ".csv"), "rb") as f:
            assert f.read() == closed_csv
        report_checks.check_pdf(os.path.join(again, base + ".pdf"), [HOME, GUEST], "2 : 2", goals)

        # A folder that cannot be written, a file in its place, a settings file never played.
        locked = tempfile.mkdtemp(prefix="velorina-zamceno-")
        os.chmod(locked, stat.S_IRUSR | stat.S_IXUSR)
        status, stdout, stderr = run_report_command(app, locked)
        assert status == 1 and stdout == "", (status, stdout)
        assert stderr == "velorina: protokol nelze zapsat: do složky %s nelze zapisovat " \
                         "(nemáte oprávnění)\n" % locked, stderr
        assert os.listdir(locked) == []
        status, _, stderr = run_report_command(app, os.path.join(again, base + ".csv"))
        assert status == 1 and "není složka" in stderr, (status, stderr)
        status, stdout, stderr = run_report_command(app, again + "-jina", "jina.ini")
        assert status == 1 and stdout == "", (status, stdout)
        assert re.fullmatch(r"velorina: se souborem nastavení \S*jina\.ini se zatím nehrál žádný "
                            r"zápas; protokol nebyl zapsán\n", stderr), stderr
        assert not os.path.exists(again + "-jina")
        shutil.rmtree(again)
        os.chmod(locked, stat.S_IRWXU)
        shutil.rmtree(locked)

        # Started again: the match is among the past ones and is written again from there.
        later = harness.App(folder=app.dir, env={"XDG_STATE_HOME": app.state_dir})
        try:
            harness.key("ctrl+F11")
            match = harness.wait_window_named(MATCH, 15)
            harness.xdotool("windowactivate", "--sync", match)
            harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(match), 10,
                               "the match window to have the keyboard")
            harness.key("alt+z")
            harness.key("Down")
            harness.key("alt+k")
            harness.key("ctrl+a")
            harness.type_text(again)
            harness.key("alt+c")
            written = os.path.join(again, base + ".csv")
            harness.wait_until(lambda: os.path.isdir(again)
                               and os.listdir(again) == [base + ".csv"], 20,
                               "the past match's CSV alone")
            with open(written, "rb") as f:
                assert f.read() == closed_csv
        finally:
            later.close()
            shutil.rmtree(again, ignore_errors=True)
    finally:
        app.close()
        shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    harness.main([test_a_match_by_hotkeys_reported_every_way])
