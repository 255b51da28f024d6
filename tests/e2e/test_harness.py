"""The harness itself: its own X servers, the command runner, where screenshots go."""

import os
import subprocess
import sys
import tempfile

import harness


def test_servers_side_by_side_are_each_our_own():
    with harness.XServer() as first, harness.XServer(window_manager=False) as second:
        assert first.display != second.display, (first.display, second.display)
        assert harness.socket_owners(first.display) == {first.server.pid}
        assert harness.socket_owners(second.display) == {second.server.pid}
        # A client of the second display reaches the second server, not the first.
        out = subprocess.run(["xdpyinfo", "-display", second.display], capture_output=True, text=True,
                             timeout=30).stdout
        assert "name of display:    " + second.display in out, out[:300]
        # Only the first has a window manager.
        for server, managed in ((first, True), (second, False)):
            root = subprocess.run(["xprop", "-display", server.display, "-root", "_NET_SUPPORTING_WM_CHECK"],
                                  capture_output=True, text=True, timeout=30).stdout
            assert ("window id #" in root) == managed, (server.display, root)
    assert not first.running() and not second.running()
    assert harness.socket_owners(first.display) == set()


def test_socket_owners_of_a_display_nobody_serves_is_empty():
    with harness.XServer(window_manager=False) as server:
        display = server.display
    assert harness.socket_owners(display) == set()


def test_with_x_runs_the_command_on_a_new_display_and_returns_its_status():
    with tempfile.TemporaryDirectory() as folder:
        seen = os.path.join(folder, "display")
        status = harness.with_x(["sh", "-c", 'echo "$DISPLAY" > "$1"; xdpyinfo >/dev/null && exit 7', "-", seen])
        assert status == 7, status
        with open(seen) as f:
            display = f.read().strip()
    assert display.startswith(":") and display != os.environ.get("DISPLAY"), display
    assert harness.socket_owners(display) == set(), "the server outlived its command"


def test_with_x_script_runs_without_display():
    script = os.path.join(harness.SOURCE_DIR, "scripts", "with-x")
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    done = subprocess.run([script, "sh", "-c", 'test -n "$DISPLAY" && xdpyinfo >/dev/null && exit 3'], env=env,
                          timeout=120)
    assert done.returncode == 3, done.returncode


def test_screenshots_are_written_outside_the_sources():
    path = harness.Image(2, 1, bytes([255, 0, 0, 0, 0, 255])).save("harness-self-test")
    try:
        assert os.path.exists(path), path
        sources = os.path.realpath(os.path.join(harness.SOURCE_DIR, "tests"))
        assert not os.path.realpath(path).startswith(sources + os.sep), path
        if os.environ.get("VELORINA_ARTIFACTS"):
            assert os.path.dirname(path) == os.environ["VELORINA_ARTIFACTS"], path
    finally:
        if os.path.exists(path):
            os.unlink(path)


def test_main_window_is_told_from_the_programs_other_windows():
    version = harness.VERSION or "0.0.0.0"  # any version, when run by hand
    saved = harness.VERSION
    harness.VERSION = version
    try:
        owner = 0x1200007
        cases = [
            ("Velorina %s - velorina.ini" % version, None, True),
            ("Velorina %s - velorina.ini (nenalezen)" % version, None, True),
            ("Velorina %s - -h (nenalezen)" % version, None, True),
            ("Velorina %s" % version, None, True),  # before the settings are loaded
            ("Velorina - tabule", None, False),  # the board, remembered or by option
            (harness.RECOVERY_TITLE, None, False),
            ("Velorina", owner, False),  # the end-of-period notice
            ("Velorina %s - dotaz" % version, owner, False),  # a box owned by the window
            ("Velorina %s - velorina.ini" % version, owner, False),
            ("Velorina 9.9 - velorina.ini", None, version == "9.9"),  # another build
            ("", None, False),
            (None, None, False),
        ]
        for caption, transient, expected in cases:
            assert harness.is_main_window(caption, transient) == expected, (caption, transient)
    finally:
        harness.VERSION = saved


def test_property_spy_sees_every_value():
    with harness.App() as app:
        spy = harness.PropertySpy(app.window, "WM_NAME")
        for title in ("first", "second", "third"):
            harness.xdotool("set_window", "--name", title, app.window)
        harness.wait_until(lambda: app.caption() == "third", 10, "the last title")
        seen = spy.values()
    assert seen[-3:] == ["first", "second", "third"], seen


if __name__ == "__main__":
    harness.main([
        test_servers_side_by_side_are_each_our_own,
        test_socket_owners_of_a_display_nobody_serves_is_empty,
        test_with_x_runs_the_command_on_a_new_display_and_returns_its_status,
        test_with_x_script_runs_without_display,
        test_screenshots_are_written_outside_the_sources,
        test_main_window_is_told_from_the_programs_other_windows,
        test_property_spy_sees_every_value,
    ])
