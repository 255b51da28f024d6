"""The feed seen from outside: the real program serves its pages to a real browser
(headless Chromium), the overlay and the board show a score set by a hotkey, a click on
the remote's "+" changes the main window's score (read back from the screen), team names
and running penalties given through the action API show on the overlay and the board, the
remote's match controls act, a page asked for in English speaks English, the pages come back by themselves when the program restarts,
and a taken port leaves the program running without the feed. Everything on 127.0.0.1."""

import json
import os
import socket
import subprocess
import urllib.error
import urllib.request

import browser
import harness

PIN = "482915"
SETTINGS = "[Prenos]\r\nPin=%s\r\n" % PIN
HOME_SCORE_TEXT = "document.querySelector('[data-field=\"home.score\"]').textContent"


free_port = harness.free_port
state = harness.feed_state


def action(port, **body):
    """Posts one action with the PIN, as a script would; returns the status and the answer."""
    request = urllib.request.Request(
        "http://127.0.0.1:%d/api/action" % port, method="POST",
        data=json.dumps(dict(body, pin=PIN)).encode(),
        headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(request, timeout=10) as reply:
            return reply.status, json.loads(reply.read())
    except urllib.error.HTTPError as error:
        return error.code, json.loads(error.read())


def name_text(team):
    return "document.querySelector('[data-field=\"%s.name\"]').textContent" % team


def timed_lines(team):
    """The lines a page shows for a team's running penalties, joined with '|'."""
    return ("Array.from(document.querySelectorAll('[data-timed=\"%s\"] > span'))"
            ".map((e) => e.textContent).join('|')" % team)


def apart(first, second):
    """Whether the two elements' boxes on the page do not meet."""
    return ("(() => { const a = document.querySelector(%s).getBoundingClientRect();"
            " const b = document.querySelector(%s).getBoundingClientRect();"
            " return a.right <= b.left || b.right <= a.left || a.bottom <= b.top"
            " || b.bottom <= a.top; })()" % (json.dumps(first), json.dumps(second)))


def start(port, folder=None):
    app = harness.App(args=["--port", str(port)], ini=None if folder else SETTINGS, folder=folder,
                      feed=True)
    harness.wait_until(lambda: state(port), 20, "the feed to answer")
    return app


def home_score_region(app):
    _, _, width, _ = app.geometry()
    gx, gy, _, _ = app.geometry()
    return harness.screenshot((gx, gy + 20, width // 3, 80)).data


def artifact(name):
    os.makedirs(harness.ARTIFACTS, exist_ok=True)
    return os.path.join(harness.ARTIFACTS, name)


def test_overlay_and_board_show_a_hotkey_score():
    port = free_port()
    with start(port) as app, browser.Browser(1280, 720) as page:
        for path, name in (("/overlay?layout=bar", "overlay"), ("/board", "board")):
            page.open("http://127.0.0.1:%d%s" % (port, path))
            page.wait_for(HOME_SCORE_TEXT + " === '%d'" % state(port)["home"]["score"],
                          what="the page to show the state")
            before = page.screenshot(artifact("feed-%s-before.png" % name), transparent=True)
            with harness.OtherClient():
                harness.key("ctrl+d")
                harness.wait_until(lambda: state(port)["home"]["score"] == 1, 10,
                                   "the hotkey to raise the score")
                page.wait_for(HOME_SCORE_TEXT + " === '1'", what="%s to show score 1" % name)
                after = page.screenshot(artifact("feed-%s-after.png" % name), transparent=True)
                assert after != before, "the %s's picture did not change" % name
                harness.key("ctrl+alt+d")
                harness.wait_until(lambda: state(port)["home"]["score"] == 0, 10,
                                   "the hotkey to lower the score")
                page.wait_for(HOME_SCORE_TEXT + " === '0'", what="%s to show score 0" % name)
        assert app.running()


def test_remote_pairs_once_then_acts_without_the_pin():
    port = free_port()
    with start(port) as app, browser.Browser(412, 860) as page:
        before = home_score_region(app)
        page.open("http://127.0.0.1:%d/remote" % port)
        page.wait_for(HOME_SCORE_TEXT + " === '0'", what="the remote to show the state")
        # The PIN typed once pairs the remote; the click's action then runs.
        page.evaluate("document.getElementById('pin').value = '%s'" % PIN)
        page.click('[data-action="home-score+1"]')
        harness.wait_until(lambda: home_score_region(app) != before, 10,
                           "the main window's home score to change")
        assert state(port)["home"]["score"] == 1
        page.wait_for("document.getElementById('pinrow').hidden"
                      " && document.getElementById('pin').value === ''",
                      what="the remote to put the PIN away")
        assert PIN not in page.evaluate("JSON.stringify(localStorage)")
        page.wait_for(HOME_SCORE_TEXT + " === '1'", what="the remote to show score 1")
        page.screenshot(artifact("feed-remote.png"))
        # Paired, it acts without the PIN.
        page.click('[data-action="home-score+1"]')
        harness.wait_until(lambda: state(port)["home"]["score"] == 2, 10,
                           "the paired remote's second action")
        with harness.OtherClient():
            harness.key("ctrl+alt+d")
            harness.wait_until(lambda: state(port)["home"]["score"] == 1, 10, "the hotkey")
            harness.key("ctrl+alt+d")
        harness.wait_until(lambda: home_score_region(app) == before, 10,
                           "the home score to come back")

        # A fresh remote given a wrong PIN in the address's fragment is refused and says so;
        # the fragment leaves the address bar, and the score stays.
        page.evaluate("localStorage.clear()")
        page.open("about:blank")
        page.open("http://127.0.0.1:%d/remote#pin=000000" % port)
        page.wait_for(HOME_SCORE_TEXT + " === '0'", what="the fresh remote to show the state")
        assert page.evaluate("location.hash") == ""
        page.click('[data-action="home-score+1"]')
        page.wait_for("document.getElementById('message').textContent === 'Špatný PIN'",
                      what="the remote to say the PIN is wrong")
        assert state(port)["home"]["score"] == 0


LONG_NAME = "TJ Sokol Královo Pole – florbalový oddíl"


def test_pages_show_team_names_and_running_penalties():
    assert len(LONG_NAME) == 40
    port = free_port()
    with start(port) as app, browser.Browser(1280, 720) as page:
        page.open("http://127.0.0.1:%d/overlay?layout=bar" % port)
        page.wait_for(name_text("home") + " === 'DOMÁCÍ'", what="the overlay's default name")
        assert action(port, action="team-name", team="home", name="Sokol Brno")[0] == 200
        page.wait_for(name_text("home") + " === 'Sokol Brno'", what="the overlay to show the name")
        assert action(port, action="team-name", team="guest", name=LONG_NAME)[0] == 200
        page.wait_for(name_text("guest") + " === %s" % json.dumps(LONG_NAME),
                      what="the overlay to take the long name")
        # Shrunk, then elided, within its own box: it pushes nothing aside.
        page.wait_for("(() => { const e = document.querySelector('[data-field=\"guest.name\"]');"
                      " const h = document.querySelector('[data-field=\"home.name\"]');"
                      " return parseFloat(getComputedStyle(e).fontSize)"
                      " < parseFloat(getComputedStyle(h).fontSize)"
                      " && e.scrollWidth > e.clientWidth; })()",
                      what="the long name to be shrunk and elided")
        for team in ("home", "guest"):
            assert page.evaluate(apart('[data-field="%s.name"]' % team,
                                       '[data-field="%s.score"]' % team)), team
        assert page.evaluate(apart('[data-field="guest.name"]', '[data-field="clock.text"]'))
        page.screenshot(artifact("feed-overlay-names.png"), transparent=True)

        page.open("http://127.0.0.1:%d/board" % port)
        page.wait_for(name_text("guest") + " === %s" % json.dumps(LONG_NAME),
                      what="the board to show the long name")
        for team in ("home", "guest"):
            for other in ("%s.score" % team, "clock.text"):
                page.wait_for(apart('[data-field="%s.name"]' % team, '[data-field="%s"]' % other),
                              what="the %s name to keep off %s" % (team, other))
        # Three for the guests: the two with least time left show, the third as "+1".
        for body in ({"player": 7, "length": "02:00"}, {"length": "10:00"},
                     {"player": 12, "length": "05:00"}):
            assert action(port, action="penalty", team="guest", **body)[0] == 200
        page.wait_for(timed_lines("guest") + " === '7 02:00|12 05:00|+1'",
                      what="the board to show the penalties")
        assert page.evaluate(timed_lines("home")) == ""
        penalties = state(port)["guest"]["timedPenalties"]
        assert [p["remaining"] for p in penalties] == ["02:00.0", "10:00.0", "05:00.0"], penalties
        page.screenshot(artifact("feed-board-penalties.png"))
        # A bad value changes nothing.
        status, answer = action(port, action="penalty", team="guest", length="00:00")
        assert status == 400 and answer["error"], answer
        # The clock runs: the time goes down on the board as in the state.
        assert action(port, action="start-stop")[0] == 200
        page.wait_for(timed_lines("guest") + ".startsWith('7 01:')", 20,
                      what="the penalty's time to go down on the board")
        assert action(port, action="start-stop")[0] == 200
        harness.wait_until(lambda: not state(port)["clock"]["running"], 10, "the clock to stop")
        shown = [(p["player"], p["remaining"][:5]) for p in state(port)["guest"]["timedPenalties"]]
        first = "%d %s" % shown[0]
        page.wait_for(timed_lines("guest") + " === %s" % json.dumps(first + "|12 " + shown[2][1]
                                                                    + "|+1"),
                      what="the board to stand with the state")
        # Ending one brings the third up.
        assert action(port, action="penalty-end", id=penalties[0]["id"])[0] == 200
        page.wait_for(timed_lines("guest") + " === %s" % json.dumps("12 %s|%s" % (
            shown[2][1], shown[1][1])), what="the board to drop the ended penalty")
        assert app.running()


def test_remote_gives_names_and_penalties():
    port = free_port()
    with start(port), browser.Browser(412, 860) as page:
        page.open("http://127.0.0.1:%d/remote#pin=%s" % (port, PIN))
        page.wait_for(name_text("home") + " === 'DOMÁCÍ'", what="the remote to show the state")
        page.evaluate("document.getElementById('name-guest').value = 'Hosté z Brna'")
        page.click('[data-name="guest"]')
        harness.wait_until(lambda: state(port)["guest"]["name"] == "Hosté z Brna", 10,
                           "the remote's team name")
        page.wait_for(name_text("guest") + " === 'Hosté z Brna'", what="the remote's own name")
        page.evaluate("document.getElementById('penalty-team').value = 'guest';"
                      "document.getElementById('penalty-player').value = '9'")
        page.click('[data-length="05:00"]')
        harness.wait_until(lambda: state(port)["guest"]["timedPenalties"], 10,
                           "the remote's penalty")
        given = state(port)["guest"]["timedPenalties"]
        assert [(p["player"], p["length"]) for p in given] == [(9, "05:00.0")], given
        page.wait_for(timed_lines("guest") + " === '9 05:00'", what="the remote to show it")
        # The state can show the penalty before the page has its answer, which clears the
        # number: only then is the field the operator's again.
        page.wait_for("document.getElementById('penalty-player').value === ''",
                      what="the number to be cleared once taken")
        # A player number out of range is said on the page and sends nothing.
        page.evaluate("document.getElementById('penalty-player').value = '0'")
        page.click('[data-length="02:00"]')
        page.wait_for("document.getElementById('message').textContent === 'Číslo hráče 1 až 99'",
                      what="the remote to refuse the number")
        assert page.evaluate("document.getElementById('penalty-player').value") == "0"
        assert len(state(port)["guest"]["timedPenalties"]) == 1
        page.wait_for("document.getElementById('penalty-end').value === '%d'" % given[0]["id"],
                      what="the penalty to be offered for ending")
        page.click("#end")
        harness.wait_until(lambda: not state(port)["guest"]["timedPenalties"], 10,
                           "the remote to end the penalty")
        page.wait_for(timed_lines("guest") + " === ''", what="the remote to drop it")
        # Any other length is typed; one the program could not take is said and not sent.
        page.evaluate("document.getElementById('penalty-player').value = '';"
                      "document.getElementById('penalty-length').value = '1:75'")
        page.click("#penalty-typed")
        page.wait_for("document.getElementById('message').textContent === 'Délka MM:SS'",
                      what="the remote to refuse the typed length")
        page.evaluate("document.getElementById('penalty-length').value = '1:30.5'")
        page.click("#penalty-typed")
        harness.wait_until(lambda: state(port)["guest"]["timedPenalties"], 10,
                           "the typed penalty")
        typed = state(port)["guest"]["timedPenalties"]
        assert [(p["player"], p["length"]) for p in typed] == [(None, "01:30.5")], typed
        page.wait_for("document.getElementById('penalty-length').value === ''",
                      what="the typed length to be cleared once taken")
        assert action(port, action="penalty-end", id=typed[0]["id"])[0] == 200
        # The horn changes nothing in the state: what the program answered is read from the
        # page's own requests.
        page.evaluate("window.answered = []; const send = window.fetch;"
                      " window.fetch = async (path, options) => { const reply ="
                      " await send(path, options); window.answered.push([options.body,"
                      " reply.status]); return reply; }")
        page.click("#horn")
        page.wait_for("window.answered.some(([body, status]) =>"
                      " JSON.parse(body).action === 'horn' && status === 200)",
                      what="the horn to be taken")
        assert page.evaluate("document.getElementById('message').textContent") == ""
        page.screenshot(artifact("feed-remote-match.png"))


# A client written by others: the `ws` package from npm, installed here on first use into a
# folder of its own outside the source tree and the build.
NODE_DIR = os.environ.get("VELORINA_NODE_DIR",
                          os.path.join(os.path.expanduser("~"), ".cache", "velorina-test-node"))
WS_CLIENT = r"""
const WebSocket = require("ws");
// With -e there is no script path in argv: the arguments follow the program's own.
const [port, pin] = process.argv.slice(1);
const socket = new WebSocket("ws://127.0.0.1:" + port + "/api/live");
const seen = { states: 0, replies: [], pong: false };
socket.on("message", (data, binary) => {
  const message = JSON.parse(data.toString());
  if (message.v === 1) {
    if (++seen.states === 1) {
      socket.ping("hello");
      socket.send(JSON.stringify({ action: "home-score+1", pin: pin }));
      socket.send(JSON.stringify({ action: "home-score+1", pin: "000000" }));
    }
  } else {
    seen.replies.push(message);
    if (seen.replies.length === 2) socket.close(1000, "done");
  }
});
socket.on("pong", (data) => { seen.pong = data.toString() === "hello"; });
const deadline = setTimeout(() => { console.log(JSON.stringify({ timeout: seen })); process.exit(1); }, 20000);
socket.on("close", (code) => { seen.code = code; clearTimeout(deadline); console.log(JSON.stringify(seen)); });
socket.on("error", (error) => { console.log(JSON.stringify({ error: String(error) })); });
"""


def ws_package():
    if not os.path.isdir(os.path.join(NODE_DIR, "node_modules", "ws")):
        os.makedirs(NODE_DIR, exist_ok=True)
        subprocess.run(["npm", "install", "--prefix", NODE_DIR, "--no-audit", "--no-fund",
                        "--silent", "ws@8"], check=True, timeout=240)
    return os.path.join(NODE_DIR, "node_modules")


def test_pages_speak_english_when_asked():
    """The program speaks Czech; a page asked for in English has every word in English: its
    markup, the texts its script shows, the default team names and the answers' messages."""
    port = free_port()
    with start(port), browser.Browser(412, 860) as page:
        page.open("http://127.0.0.1:%d/remote?lang=en#pin=000000" % port)
        page.wait_for(HOME_SCORE_TEXT + " === '0'", what="the English remote to show the state")
        assert page.evaluate("document.documentElement.lang") == "en"
        assert page.evaluate("document.title") == "Velorina – remote"
        assert page.evaluate(name_text("home")) == "HOME"
        assert page.evaluate(name_text("guest")) == "GUESTS"
        assert page.evaluate("document.getElementById('horn').textContent") == "Horn"
        assert page.evaluate("document.getElementById('penalty-end').selectedOptions[0].text") \
            == "No running penalty"
        assert page.evaluate("document.querySelector('.row-label').textContent") == "Score 0"
        page.click('[data-action="home-score+1"]')
        page.wait_for("document.getElementById('message').textContent === 'Wrong PIN'",
                      what="the remote to say the PIN is wrong, in English")
        assert state(port)["home"]["score"] == 0

        page.open("http://127.0.0.1:%d/board?lang=en" % port)
        page.wait_for(name_text("guest") + " === 'GUESTS'", what="the English board's names")
        assert page.evaluate("document.getElementById('offline').textContent") == "no connection"
        # The program's own language when none is asked for.
        page.open("http://127.0.0.1:%d/board" % port)
        page.wait_for(name_text("guest") + " === 'HOSTÉ'", what="the Czech board's names")
        assert page.evaluate("document.documentElement.lang") == "cs"


def test_a_third_party_client_speaks_the_live_protocol():
    modules = ws_package()
    port = free_port()
    with start(port):
        out = subprocess.run(["node", "-e", WS_CLIENT, str(port), PIN], capture_output=True,
                             text=True, timeout=60, env=dict(os.environ, NODE_PATH=modules))
        lines = out.stdout.strip().splitlines()
        assert lines, out.stderr[-2000:]
        result = json.loads(lines[-1])
        assert result.get("states", 0) >= 1, result
        assert result["replies"][0]["status"] == 200, result
        assert result["replies"][1] == {"status": 403, "error": "wrong PIN"}, result
        assert result["pong"], result
        assert result["code"] == 1000, result
        assert state(port)["home"]["score"] == 1


def test_pages_come_back_when_the_program_restarts():
    port = free_port()
    app = start(port)
    folder = app.dir
    try:
        with browser.Browser(1280, 720) as page:
            page.open("http://127.0.0.1:%d/overlay?layout=corner" % port)
            page.wait_for("!document.body.classList.contains('offline')", what="the overlay to connect")
            app.close()
            page.wait_for("document.body.classList.contains('offline')", what="the overlay to notice")
            app = start(port, folder=folder)
            page.wait_for("!document.body.classList.contains('offline')", 30,
                          what="the overlay to reconnect")
            with harness.OtherClient():
                harness.key("ctrl+d")
            page.wait_for(HOME_SCORE_TEXT + " === '%d'" % state(port)["home"]["score"], 10,
                          what="the overlay to follow the new program")
    finally:
        app.close()
        harness.shutil.rmtree(folder, ignore_errors=True)


def test_taken_port_leaves_the_program_without_the_feed():
    with socket.socket() as holder:
        holder.bind(("127.0.0.1", 0))
        holder.listen(1)
        port = holder.getsockname()[1]
        with harness.App(args=["--port", str(port)], ini=SETTINGS, feed=True) as app:
            message = "Přenos nedostupný: port %d obsazen" % port
            harness.wait_until(lambda: message in app.output(), 20, "the message on stderr")
            assert app.running()
            assert app.output().count(message) == 1, app.output()


if __name__ == "__main__":
    harness.main([
        test_overlay_and_board_show_a_hotkey_score,
        test_remote_pairs_once_then_acts_without_the_pin,
        test_pages_show_team_names_and_running_penalties,
        test_remote_gives_names_and_penalties,
        test_pages_speak_english_when_asked,
        test_a_third_party_client_speaks_the_live_protocol,
        test_pages_come_back_when_the_program_restarts,
        test_taken_port_leaves_the_program_without_the_feed,
    ])
