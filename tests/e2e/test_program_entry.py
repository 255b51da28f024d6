"""The program's entry as a shell sees it: help and version print text and end without a
window (and without a display); without a display the program says so and ends with 1,
never with an abort; an option it cannot read is shown to the operator, not only on
standard error."""

import os
import re
import subprocess
import tempfile

import harness

NO_DISPLAY = 1
NOTICE = r"^Velorina .* - upozornění$"


def run(args, display=None, language=None):
    """Runs the program with no display (or the one given), in Czech or in the system
    language given (LANG); (status, stdout, stderr)."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL",
                        "LC_MESSAGES")}
    env["LANG"] = language or "C.UTF-8"
    if display is not None:
        env["DISPLAY"] = display
    with tempfile.TemporaryDirectory(prefix="velorina-entry-") as home:
        env["HOME"] = home
        env["XDG_STATE_HOME"] = os.path.join(home, "state")
        done = subprocess.run([harness.BIN] + list(args), cwd=home, env=env, capture_output=True,
                              timeout=60)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def test_help_and_version_need_no_window():
    for args in (["--help"], ["-h"], ["hala.ini", "--lan", "-h"]):
        status, out, err = run(args)
        assert status == 0, (args, status, err)
        assert out.startswith("Použití: velorina [volby] [soubor nastavení]\n"), out
        for option in ("--tabule", "--port", "--lan", "--bez-prenosu", "--help", "--version"):
            assert option in out, (option, out)
        assert err == "", err
    status, out, err = run(["--version"])
    assert (status, out, err) == (0, "Velorina %s\n" % harness.VERSION, ""), (status, out, err)


def test_without_a_display_it_says_so():
    status, out, err = run([])
    assert status == NO_DISPLAY, (status, err)
    assert "DISPLAY" in err and "grafické prostředí" in err, err
    # A display named but not there: the same, with its name.
    status, out, err = run([], display=":%d" % (900 + os.getpid() % 90))
    assert status == NO_DISPLAY, (status, err)
    assert re.search(r"k displeji :\d+ se nelze připojit", err), err


def test_an_unreadable_option_is_shown_to_the_operator():
    with harness.App(args=["--okno"]) as app:
        notice = harness.wait_window_named(NOTICE, 30)
        assert harness.transient_for(notice) is not None
        assert "velorina: neznámá volba: --okno" in app.output(), app.output()
        # The keyboard stayed with START, which the first show focused: Space starts the
        # clock while the notice is up.
        harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(app.window), 20,
                           "the main window to be the active one")
        harness.key("space")
        harness.wait_until(lambda: app.icon_name() not in (None, "00:00.0 - Velorina"), 20,
                           "the clock to run")
        assert harness.windows_named(NOTICE) == [notice]


if __name__ == "__main__":
    harness.main([test_help_and_version_need_no_window, test_without_a_display_it_says_so,
                  test_an_unreadable_option_is_shown_to_the_operator])
