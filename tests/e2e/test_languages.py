"""The same roads in Czech and in English: the help, the clock by hotkey and its end notice,
the save question with Qt's own buttons, the match window, the recovery offer, the feed's
pages in Chromium and the record written by --protokol. Czech is asked for by --jazyk or
by a Slovak system, English by --jazyk or by an Austrian one."""

import glob
import os
import signal
import subprocess
import tempfile

import browser
import harness
from test_clock import NOTICE, running_tenths
from test_full_disk import box_text
from test_recovery import journal
from test_settings import click_save

LANGUAGES = {
    "cs": dict(system="sk_SK.UTF-8", help="Použití: velorina [volby] [soubor nastavení]",
               end="KONEC TIMEOUTU", question="dotaz", buttons=["Ano", "Ne"],
               match="Velorina - zápas", recovery="Velorina - obnovení zápasu",
               score="Domácí 1 : 0 Hosté", offline="bez spojení", home="DOMÁCÍ",
               event="Událost", team="Tým"),
    "en": dict(system="de_AT.UTF-8", help="Usage: velorina [options] [settings file]",
               end="END OF TIMEOUT", question="question", buttons=["Yes", "No"],
               match="Velorina - match", recovery="Velorina - restore match",
               score="Home 1 : 0 Guests", offline="no connection", home="HOME",
               event="Event", team="Team"),
}


def clean_environment(language=None):
    """The machine's environment without a display or a language, with the one given."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL",
                        "LC_MESSAGES", "LANG")}
    env["LANG"] = language or "C.UTF-8"
    return env


def clipboard():
    return subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                          text=True, timeout=10).stdout


def copied_from(window, expected):
    """The window's text as Ctrl+C in it copies it, once it holds `expected`."""
    harness.xdotool("windowactivate", "--sync", window)
    harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(window), 10,
                       "the window active")
    harness.key("ctrl+c")
    return harness.wait_until(lambda: expected in clipboard() and clipboard(), 20,
                              "%r on the clipboard" % expected)


def goal_logged(state):
    """Whether a match log in the state folder holds a goal."""
    for path in glob.glob(os.path.join(state, "**", "*.log"), recursive=True):
        with open(path, encoding="utf-8", errors="replace") as f:
            if '"score"' in f.read():
                return True
    return False


def road_help(code, words):
    """--help speaks the system's language, and --jazyk wins over it."""
    other = "en" if code == "cs" else "cs"
    for args, language in ((["--help"], words["system"]),
                           (["--jazyk", code, "--help"], LANGUAGES[other]["system"])):
        done = subprocess.run([harness.BIN] + args, env=clean_environment(language),
                              capture_output=True, timeout=60)
        out = done.stdout.decode("utf-8")
        assert done.returncode == 0 and out.startswith(words["help"]), (args, language, out)


def road_clock_and_end_notice(code, words):
    """The clock runs by its hotkey from another program; the timeout's end notice speaks
    the language, and the same hotkey closes it and runs the game on."""
    ini = "[Velorina]\r\nTimeoutCas=00:01.0\r\nTimeoutPozpatkuAN=0\r\n"
    with harness.App(args=["--jazyk", code], ini=ini) as app, harness.OtherClient() as other:
        harness.wait_until(lambda: app.icon_name() == "00:00.0 - Velorina", 10, "the stopped clock")
        other.focus()
        harness.key("ctrl+t")
        harness.key("ctrl+space")
        box = harness.wait_window_named(NOTICE, 30)
        assert words["end"] in copied_from(box, words["end"])
        other.focus()
        harness.key("ctrl+space")
        harness.wait_until(lambda: not harness.windows_named(NOTICE), 15, "the notice to close")
        harness.wait_until(lambda: (running_tenths(app.icon_name()) or 0) >= 5, 20, "the game to run")


def road_save_question(code, words):
    """Uložit asks in the language, with Qt's own buttons in it; No leaves the file alone."""
    with harness.App(args=["--jazyk", code]) as app:
        app.activate()
        click_save(app)
        text = box_text(words["question"])
        assert text.strip().split("\n")[-2].split() == words["buttons"], text
        harness.key("alt+n")
        harness.wait_until(lambda: not harness.windows_named(r"- %s$" % words["question"]), 20,
                           "the question answered")
        assert not os.path.exists(app.ini_path)


def road_match_window(code, words):
    """The match window by its hotkey, with its caption in the language."""
    with harness.App(args=["--jazyk", code]) as app, harness.OtherClient() as other:
        app.wait_painted()
        other.focus()
        harness.key("ctrl+F11")
        harness.wait_window_named("^%s$" % words["match"], 20)


def road_recovery_offer(code, words):
    """After a crash the offer speaks the language the settings file asks for."""
    folder = tempfile.mkdtemp(prefix="velorina-languages-")
    state = tempfile.mkdtemp(prefix="velorina-languages-state-")
    ini = "[Velorina]\r\nJazyk=%s\r\n" % code
    try:
        with harness.App(folder=folder, ini=ini, env={"XDG_STATE_HOME": state}) as app, \
                harness.OtherClient() as other:
            app.wait_painted()
            other.focus()
            harness.key("ctrl+d")  # a goal: the match is journaled
            harness.wait_until(lambda: (journal(state) or {}).get("home", {}).get("score") == 1, 20,
                               "the goal journaled")
            app.process.send_signal(signal.SIGKILL)
            app.process.wait(10)
        with harness.App(folder=folder, env={"XDG_STATE_HOME": state}):
            offer = harness.wait_window_named("^%s$" % words["recovery"], 30)
            assert words["score"] in copied_from(offer, words["score"])
    finally:
        subprocess.run(["rm", "-rf", folder, state], check=False)


def road_pages(code, words):
    """The feed's pages speak the program's language, and ?lang= the one it names."""
    port = harness.free_port()
    other = "en" if code == "cs" else "cs"
    with harness.App(args=["--jazyk", code, "--port", str(port)], feed=True), \
            browser.Browser(1280, 720) as page:
        harness.wait_until(lambda: harness.feed_state(port), 20, "the feed to answer")
        for query, language in (("", code), ("?lang=" + other, other)):
            page.open("http://127.0.0.1:%d/board%s" % (port, query))
            page.wait_for("document.documentElement.lang === %r" % language)
            home = LANGUAGES[language]["home"]
            page.wait_for("document.querySelector('[data-field=\"home.name\"]').textContent === %r"
                          % home, what="the home side's word")
            assert page.evaluate("document.getElementById('offline').textContent") \
                == LANGUAGES[language]["offline"]


def road_report_command(code, words):
    """--protokol writes the last match's record in the language of --jazyk."""
    with harness.App() as app, harness.OtherClient() as other:
        app.wait_painted()
        other.focus()
        harness.key("ctrl+d")
        harness.wait_until(lambda: goal_logged(app.state_dir), 20, "the goal in the match log")
        app.close()
        folder = tempfile.mkdtemp(prefix="velorina-languages-record-")
        env = clean_environment()
        env["XDG_STATE_HOME"] = app.state_dir
        done = subprocess.run([app.program, "--jazyk", code, "--protokol", folder], cwd=app.dir,
                              env=env, capture_output=True, timeout=120)
        assert done.returncode == 0, done.stderr
        [written] = glob.glob(os.path.join(folder, "*.csv"))
        with open(written, encoding="utf-8-sig") as f:
            first = f.readline()
        assert words["event"] in first and words["team"] in first, first


ROADS = [road_help, road_clock_and_end_notice, road_save_question, road_match_window,
         road_recovery_offer, road_pages, road_report_command]


def make_test(road, code):
    def test():
        road(code, LANGUAGES[code])
    test.__name__ = "%s_%s" % (road.__name__.replace("road_", "test_"), code)
    return test


TESTS = [make_test(road, code) for road in ROADS for code in ("cs", "en")]

if __name__ == "__main__":
    harness.main(TESTS)
