#!/usr/bin/env python3
"""The feed's figures on the real program under X.

Usage: bench/feed.py BUILD_DIR [SECONDS] [--tresty]

Starts the program with its feed on a free loopback port and measures, with
build/bench/feed_bench as the client:
- latency from the tenth boundary to the WebSocket message, 1 and 50 clients (the clock is
  started by a start-stop action; the boundaries are counted from when the action was
  sent, so the figures are an upper bound);
- CPU seconds of the program while its clock runs, with no client and with 50 clients,
  beside the bare Qt window (bench/bare_window) measured over the same wall time;
- /api/state requests per second on loopback.
With --tresty, every copy runs four timed penalties (two a team), given before the clock
starts, so that every message carries them as the overlay and the board pages read them.
Never fails on a figure."""

import json
import os
import subprocess
import sys
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
seconds = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 30
penalties = "--tresty" in sys.argv[2:]
os.environ.setdefault("VELORINA_BIN", os.path.join(build, "src", "velorina"))

import harness  # noqa: E402
from cpu import cpu_seconds  # noqa: E402

PIN = "314159"
FEED_BENCH = os.path.join(build, "bench", "feed_bench")


def feed_bench(*args):
    out = subprocess.run([FEED_BENCH] + [str(a) for a in args], capture_output=True, text=True,
                         timeout=seconds * 4 + 120)
    return out.stdout.strip() or out.stderr.strip()


def beside_bare(run):
    """Runs `run` while measuring the bare window's CPU over the same wall time."""
    bare = subprocess.Popen([os.path.join(build, "bench", "bare_window")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    harness.wait_window_named("^bare-window$", 20)
    before = cpu_seconds(bare.pid)
    result = run()
    used = cpu_seconds(bare.pid) - before
    bare.terminate()
    bare.wait()
    return result, used


def program(port):
    """A fresh copy with the clock at zero, counting up for an hour and a half."""
    app = harness.App(args=["--port", str(port)], feed=True,
                      ini="[Velorina]\r\nHraCas=90:00.0\r\nHraPozpatkuAN=0\r\n"
                          "[Prenos]\r\nPin=%s\r\n" % PIN)
    harness.wait_until(lambda: urllib.request.urlopen(
        "http://127.0.0.1:%d/api/state" % port, timeout=5).read(), 20, "the feed")
    if penalties:
        for team, length in (("home", "02:00"), ("guest", "05:00"), ("home", "10:00"),
                             ("guest", "02:00")):
            body = json.dumps({"action": "penalty", "team": team, "length": length, "pin": PIN})
            urllib.request.urlopen(urllib.request.Request(
                "http://127.0.0.1:%d/api/action" % port, data=body.encode(), method="POST",
                headers={"Content-Type": "application/json"}), timeout=5).read()
        state = harness.feed_state(port)
        given = sum(len(state[t]["timedPenalties"]) for t in ("home", "guest"))
        if given != 4:
            raise SystemExit("feed.py: %d penalties running, not 4" % given)
    return app


def main():
    harness.ensure_display()
    port = harness.free_port()
    for clients in (1, 50):
        with program(port):
            print("== latency, %d client(s), %d s" % (clients, seconds), flush=True)
            print(feed_bench("latency", clients, seconds, port, PIN), flush=True)
    for clients in (0, 50):
        with program(port) as app:
            print("== CPU while the clock runs, %d clients, %d s, beside the bare window"
                  % (clients, seconds), flush=True)
            text, bare = beside_bare(
                lambda: feed_bench("cpu", clients, seconds, port, PIN, app.process.pid))
            print(text)
            print("bare window CPU: %.2f s" % bare)
            server = [float(l.split()[2]) for l in text.splitlines() if l.startswith("server CPU")]
            if server and bare > 0:
                print("ratio to the bare window: %.2f" % (server[0] / bare), flush=True)
    with program(port):
        print("== /api/state, 10 s")
        print(feed_bench("rate", 10, port))
    print("load average: %s" % open("/proc/loadavg").read().strip())


if __name__ == "__main__":
    main()
