#!/usr/bin/env python3
"""CPU with the board window open and the clock running, beside the bare Qt window, the
floor of the toolkit (bench/bare_window.cpp), both under the same X server for the same time.

Usage: bench/board_cpu.py BUILD_DIR [SECONDS]

With root, Xorg and its dummy driver, the run uses the two-monitor server of the end-to-end
harness and opens the board on the second monitor (1280x720); otherwise the board covers the
one screen of Xvfb. Prints the CPU seconds of each, their ratio and each one's peak resident
memory. Never fails on a figure."""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import cpu  # noqa: E402  (reads BUILD_DIR and SECONDS from the command line too)
import harness  # noqa: E402


def run():
    bare = subprocess.Popen([os.path.join(cpu.build, "bench", "bare_window")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    harness.wait_window_named("^bare-window$", 20)
    time.sleep(1)
    bare_cpu, bare_rss = cpu.measure(bare.pid)
    bare.terminate()
    bare.wait()

    screens = "2" if harness.TwoMonitors.available() else "1"
    with harness.App(args=["--tabule", screens]) as app:
        board = harness.wait_window_named("^Velorina - tabule$", 30)
        geometry = harness.geometry(board)
        harness.key("ctrl+space")
        harness.wait_until(lambda: app.icon_name() not in (None, "00:00.0 - Velorina"), 10, "the clock to run")
        time.sleep(1)
        app_cpu, app_rss = cpu.measure(app.process.pid)
        shown = app.icon_name()

    print("run of %.0f s each, clock running (last taskbar text %r), board at %r"
          % (cpu.seconds, shown, geometry))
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
