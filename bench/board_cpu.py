#!/usr/bin/env python3
"""CPU with the board window open and the clock running, beside the bare Qt window, the
floor of the toolkit (bench/bare_window.cpp), both under the same X server for the same time.

Usage: bench/board_cpu.py BUILD_DIR [SECONDS] [--tresty]

With root, Xorg and its dummy driver, the run uses the two-monitor server of the end-to-end
harness and opens the board on the second monitor (1280x720); otherwise the board covers the
one screen of Xvfb. Prints the CPU seconds of each, their ratio and each one's peak resident
memory. With --tresty, four 2:00 penalties run (two a team, given by their hotkeys before
the clock starts), so the board draws them every tenth. Never fails on a figure."""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import cpu  # noqa: E402  (reads BUILD_DIR and SECONDS from the command line too)
import harness  # noqa: E402

penalties = "--tresty" in sys.argv[3:]


PORT = harness.free_port()


def running_penalties():
    """The time left of each running penalty, as the feed tells it."""
    state = harness.feed_state(PORT)
    return [p["remaining"] for team in ("home", "guest") for p in state[team]["timedPenalties"]]


def run():
    bare = subprocess.Popen([os.path.join(cpu.build, "bench", "bare_window")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    harness.wait_window_named("^bare-window$", 20)
    time.sleep(1)
    bare_cpu, bare_rss = cpu.measure(bare.pid)
    bare.terminate()
    bare.wait()

    screens = "2" if harness.TwoMonitors.available() else "1"
    # The feed is on only to read the penalties back; with no client it costs next to nothing.
    args = ["--tabule", screens] + (["--port", str(PORT)] if penalties else [])
    with harness.App(args=args, feed=penalties) as app:
        board = harness.wait_window_named("^Velorina - tabule$", 30)
        geometry = harness.geometry(board)
        if penalties:
            harness.key("ctrl+F6", "ctrl+F9", "ctrl+F6", "ctrl+F9")
            harness.wait_until(lambda: len(running_penalties()) == 4, 10, "four penalties")
        harness.key("ctrl+space")
        harness.wait_until(lambda: app.icon_name() not in (None, "00:00.0 - Velorina"), 10, "the clock to run")
        time.sleep(1)
        app_cpu, app_rss = cpu.measure(app.process.pid)
        shown = app.icon_name()
        left = running_penalties() if penalties else []

    print("run of %.0f s each, clock running (last taskbar text %r), board at %r"
          % (cpu.seconds, shown, geometry))
    if penalties:
        print("penalties running at the end: %s" % ", ".join(left))
    print("bare window:        cpu %.2f s, peak rss %d KiB" % (bare_cpu, bare_rss))
    print("velorina and board: cpu %.2f s, peak rss %d KiB" % (app_cpu, app_rss))
    if bare_cpu > 0:
        print("cpu ratio: %.2f (target at most 2)" % (app_cpu / bare_cpu))


def main():
    if harness.TwoMonitors.available():
        with harness.TwoMonitors():
            run()
    else:
        harness.ensure_display()
        run()


if __name__ == "__main__":
    main()
