"""The feed seen from outside: the real program serves its pages to a real browser
(headless Chromium), the overlay and the board show a score set by a hotkey, a click on
the remote's "+" changes the main window's score (read back from the screen), the pages
come back by themselves when the program restarts, and a taken port leaves the program
running without the feed. Everything on 127.0.0.1."""

import json
import os
import socket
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


def test_remote_plus_raises_the_main_window_score():
    port = free_port()
    with start(port) as app, browser.Browser(412, 860) as page:
        before = home_score_region(app)
        page.open("http://127.0.0.1:%d/remote?pin=%s" % (port, PIN))
        page.wait_for(HOME_SCORE_TEXT + " === '0'", what="the remote to show the state")
        page.click('[data-action="home-score+1"]')
        harness.wait_until(lambda: home_score_region(app) != before, 10,
                           "the main window's home score to change")
        assert state(port)["home"]["score"] == 1
        page.wait_for(HOME_SCORE_TEXT + " === '1'", what="the remote to show score 1")
        page.screenshot(artifact("feed-remote.png"))
        # The hotkey's way back gives the same picture as before: the click was one "+".
        with harness.OtherClient():
            harness.key("ctrl+alt+d")
        harness.wait_until(lambda: home_score_region(app) == before, 10,
                           "the home score to come back")

        # A wrong PIN is refused and shown; the score stays.
        page.evaluate("document.getElementById('pin').value = '000000'")
        page.click('[data-action="home-score+1"]')
        page.wait_for("document.getElementById('message').textContent === 'Špatný PIN'",
                      what="the remote to say the PIN is wrong")
        assert state(port)["home"]["score"] == 0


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
        test_remote_plus_raises_the_main_window_score,
        test_pages_come_back_when_the_program_restarts,
        test_taken_port_leaves_the_program_without_the_feed,
    ])
