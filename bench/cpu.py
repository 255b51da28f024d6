#!/usr/bin/env python3
"""The program beside the bare Qt window, the floor of the toolkit: start-up, CPU, memory.

Usage: bench/cpu.py BUILD_DIR [SECONDS]

Start-up is the time from starting the process to its window being mapped on the screen,
the median of five starts. Then both programs run under the same X server for the same wall
time, the program with its clock started by the Space key (START has the first focus); the
CPU seconds of each, their ratio, and each one's peak resident memory are printed. Never
fails on a figure; fails when something could not be measured."""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
os.environ.setdefault("VELORINA_BIN", os.path.join(build, "src", "velorina"))

import harness  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime


def peak_rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(pid):
    start = cpu_seconds(pid)
    time.sleep(seconds)
    return cpu_seconds(pid) - start, peak_rss_kib(pid)


def startup_ms(command, cwd=None):
    """Median time from spawning `command` to its first mapped window."""
    times = []
    for _ in range(5):
        start = time.monotonic()
        p = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Polled without pauses: xdotool's own --sync looks only every half second.
        while not subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)],
                                 capture_output=True).stdout.strip():
            if time.monotonic() - start > 60:
                p.kill()
                p.wait()
                raise RuntimeError("no window of %r mapped within 60 s" % command)
        times.append((time.monotonic() - start) * 1000)
        p.kill()
        p.wait()
    return sorted(times)[len(times) // 2]


def main():
    harness.ensure_display()

    bare_start = startup_ms([os.path.join(build, "bench", "bare_window")])
    with harness.App() as app:
        program = app.program
        app_start = startup_ms([program], cwd=app.dir)
    print("start to mapped window: bare %.0f ms, velorina %.0f ms, ratio %.2f (target at most 2)"
          % (bare_start, app_start, app_start / bare_start))

    bare = subprocess.Popen([os.path.join(build, "bench", "bare_window")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    harness.wait_window_named("^bare-window$", 20)
    time.sleep(1)
    bare_cpu, bare_rss = measure(bare.pid)
    bare.terminate()
    bare.wait()

    with harness.App() as app:
        app.activate()
        harness.key("space")
        harness.wait_until(lambda: app.icon_name() not in (None, "00:00.0 - Velorina"), 10, "the clock to run")
        time.sleep(1)
        app_cpu, app_rss = measure(app.process.pid)
        shown = app.icon_name()
        # The harness gives every run a state folder: the match is journaled as in real use.
        journals = [name for _, _, names in os.walk(app.state_dir or "/nonexistent")
                    for name in names if name.endswith(".journal")]

    print("run of %.0f s each, clock running (last taskbar text %r), journal %s"
          % (seconds, shown, "written" if journals else "NOT written"))
    print("bare window: cpu %.2f s, peak rss %d KiB" % (bare_cpu, bare_rss))
    print("velorina:    cpu %.2f s, peak rss %d KiB" % (app_cpu, app_rss))
    if bare_cpu <= 0 or bare_rss <= 0 or app_rss <= 0:
        raise RuntimeError("a process reported no CPU time or memory: the run measured nothing")
    print("cpu ratio: %.2f (target at most 1.5)" % (app_cpu / bare_cpu))
    print("rss ratio: %.2f (target at most 2)" % (app_rss / bare_rss))


if __name__ == "__main__":
    main()
