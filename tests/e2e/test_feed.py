"""The feed seen from outside: the real program serves its pages to a real browser
(headless Chromium), the overlay and the board show a score set by a hotkey, a click on
the remote's "+" changes the main window's score (read back from the screen), the pages
come back by themselves when the program restarts, and a taken port leaves the program
running without the feed. Everything on 127.0.0.1."""

import json
import os
import socket
import subprocess
import urllib.request

import browser
import harness

PIN = "482915"
SETTINGS = "[Prenos]\r\nPin=%s\r\n" % PIN
HOME_SCORE_TEXT = "document.querySelector('[data-field=\"home.score\"]').textContent"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def state(port):
    with urllib.request.urlopen("http://127.0.0.1:%d/api/state" % port, timeout=10) as reply:
        return json.loads(reply.read())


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
        test_a_third_party_client_speaks_the_live_protocol,
        test_pages_come_back_when_the_program_restarts,
        test_taken_port_leaves_the_program_without_the_feed,
    ])
