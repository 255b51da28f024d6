"""One copy per settings file: a second start on the same file (by any name) brings the first
copy's window to the front and ends with a message, leaving the first copy's match, journal
and shortcuts alone; a copy that crashed leaves no lock behind; a copy on another settings file
says, where the operator sees it, which shortcuts the first one holds."""

import glob
import os
import shutil
import signal
import subprocess
import tempfile

import harness
from test_recovery import journal

ALREADY_RUNNING = 3
NOTICE = r"^Velorina .* - upozornění$"


def state_files(state):
    """Every file of the state folder with its content and time of change."""
    found = {}
    for path in glob.glob(os.path.join(state, "Velorina", "*")):
        if os.path.isfile(path):
            with open(path, "rb") as f:
                found[os.path.basename(path)] = (f.read(), os.stat(path).st_mtime_ns)
    return found


def start_again(app, state, args=()):
    """Starts the program as the first copy was started, in the same folder with the same state
    folder, and waits for it to end: (exit status, what it wrote)."""
    env = dict(os.environ, XDG_STATE_HOME=state)
    env.pop("QT_QPA_PLATFORM", None)
    done = subprocess.run([app.program, "--bez-prenosu"] + list(args), cwd=app.dir, env=env,
                          capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout + done.stderr


def home_score_becomes(state, score, what):
    harness.wait_until(lambda: (journal(state) or {}).get("home", {}).get("score") == score, 20, what)


def test_second_start_brings_the_first_forward():
    state = tempfile.mkdtemp(prefix="velorina-one-copy-state-")
    link_folder = tempfile.mkdtemp(prefix="velorina-one-copy-link-")
    try:
        with harness.App(ini="[Velorina]\r\n", env={"XDG_STATE_HOME": state}) as app:
            app.activate()
            harness.key("ctrl+d")
            home_score_becomes(state, 1, "the first copy's match in the journal")
            # By any name: the file the program finds by itself, and a link to it elsewhere.
            link = os.path.join(link_folder, "odkaz.ini")
            os.symlink(app.ini_path, link)
            for args in ([], [link]):
                app.minimise()
                before = state_files(state)
                status, output = start_again(app, state, args)
                assert status == ALREADY_RUNNING, (args, status, output)
                real = os.path.realpath(app.ini_path)
                assert "Velorina už běží se souborem nastavení " + real in output, output
                assert "její okno je teď vpředu" in output, output
                harness.wait_until(lambda: not app.minimised(), 20, "the first copy restored")
                harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(app.window), 20,
                                   "the first copy's window active")
                # The second copy read no journal and wrote none, nor anything else there.
                assert state_files(state) == before, (sorted(before), sorted(state_files(state)))
                assert not harness.windows_named("^" + harness.RECOVERY_TITLE + "$")
            # The first copy still has its shortcuts and keeps its match.
            assert app.running()
            harness.key("ctrl+d")
            home_score_becomes(state, 2, "the shortcut still driving the first copy")
    finally:
        shutil.rmtree(state, ignore_errors=True)
        shutil.rmtree(link_folder, ignore_errors=True)


def test_a_crashed_copy_leaves_no_lock():
    state = tempfile.mkdtemp(prefix="velorina-one-copy-state-")
    folder = tempfile.mkdtemp(prefix="velorina-one-copy-")
    env = {"XDG_STATE_HOME": state}
    try:
        with harness.App(folder=folder, env=env) as app:
            assert glob.glob(os.path.join(state, "Velorina", "*.lock")), state_files(state)
            app.process.send_signal(signal.SIGKILL)
            app.process.wait(10)
        with harness.App(folder=folder, env=env) as app:
            # Its own window, not a message that another copy runs.
            assert app.running(), app.output()
            assert "už běží" not in app.output(), app.output()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(state, ignore_errors=True)


def test_another_file_says_which_shortcuts_are_taken():
    state = tempfile.mkdtemp(prefix="velorina-one-copy-state-")
    try:
        with harness.App(env={"XDG_STATE_HOME": state}) as first:
            with harness.App() as other:
                notice = harness.wait_window_named(NOTICE, 30)
                assert notice != other.window
                # The notice keeps out of the keyboard's way and off the clock.
                harness.wait_until(lambda: harness.xdotool("getactivewindow") != str(notice), 5,
                                   "the notice not to be active")
                nx, ny, nw, nh = harness.geometry(notice)
                wx, wy, ww, wh = other.geometry()
                assert nx >= wx + ww or nx + nw <= wx or ny >= wy + wh or ny + nh <= wy, \
                    ((nx, ny, nw, nh), (wx, wy, ww, wh))
                harness.wait_until(lambda: "tyto klávesové zkratky v tomto okně nefungují" in other.output(),
                                   10, "the line on standard error")
                assert "Ctrl+Space" in other.output(), other.output()
                # Both run; the shortcuts stay with the first copy.
                assert first.running() and other.running()
                harness.key("ctrl+d")
                home_score_becomes(state, 1, "the shortcut driving the first copy")
    finally:
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    harness.main([test_second_start_brings_the_first_forward, test_a_crashed_copy_leaves_no_lock,
                  test_another_file_says_which_shortcuts_are_taken])
