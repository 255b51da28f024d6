"""velorina.exe under Wine on X: the window, the clock, the global hotkeys, Uložit, the feed.

Wine 8 hands WM_HOTKEY to a program only while a Wine window has the focus, so the other
program that holds the keyboard here is Wine's notepad, not a native X client."""

import base64
import json
import os
import re
import socket
import subprocess
import time
import urllib.request

from wine_program import Program, harness, wine_environment

PORT = harness.free_port()
SETTINGS = "[Prenos]\r\nPort=%d\r\n" % PORT
CLOCK = re.compile(r"^\d\d:\d\d - Velorina$")  # the running clock, as the taskbar shows it


def state():
    return harness.feed_state(PORT)


def live_first_message():
    """Upgrades /api/live and returns the first text message, decoded."""
    with socket.create_connection(("127.0.0.1", PORT), timeout=10) as s:
        key = base64.b64encode(os.urandom(16)).decode()
        s.sendall(("GET /api/live HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nUpgrade: websocket\r\n"
                   "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n"
                   % (PORT, key)).encode())
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = s.recv(4096)
            assert chunk, "the feed closed during the upgrade"
            data += chunk
        head, data = data.split(b"\r\n\r\n", 1)
        assert head.startswith(b"HTTP/1.1 101"), head
        while True:
            while len(data) < 4:
                data += s.recv(4096)
            length, offset = data[1] & 0x7F, 2
            if length == 126:
                length, offset = int.from_bytes(data[2:4], "big"), 4
            while len(data) < offset + length:
                data += s.recv(65536)
            opcode, payload, data = data[0] & 0x0F, data[offset:offset + length], data[offset + length:]
            if opcode == 1:
                return json.loads(payload)


class Notepad:
    """Wine's notepad, holding the keyboard focus."""

    def __init__(self):
        self.process = subprocess.Popen(["wine", "notepad"], env=wine_environment(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = harness.wait_until(lambda: (harness.windows_named(r"Notepad") or [None])[0],
                                         60, "notepad's window", interval=0.5)

    def focus(self):
        harness.xdotool("windowactivate", "--sync", self.window)
        harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(self.window), 10,
                           "notepad active")

    def close(self):
        self.process.terminate()
        self.process.wait(15)


def painted(window):
    """The window's picture once Wine has drawn it again: the control panel's face covers
    much of it, and the picture holds still for a second."""
    seen = {"shot": None, "since": 0.0}

    def settled():
        shot = harness.screenshot(harness.geometry(window))
        now = time.monotonic()
        if shot != seen["shot"]:
            seen["shot"], seen["since"] = shot, now
            return None
        pixels = [shot.pixel(x, y) for y in range(0, shot.height, 4) for x in range(0, shot.width, 4)]
        grey = sum(1 for p in pixels if min(p) > 200 and max(p) - min(p) < 16)
        return shot if now - seen["since"] >= 1.0 and grey * 5 > len(pixels) else None
    return harness.wait_until(settled, 30, "a painted frame of the window", interval=0.2)


def wait_state(predicate, what, timeout=15):
    return harness.wait_until(lambda: predicate(state()), timeout, what, interval=0.1)


def test_window_hotkeys_clock_feed_and_save():
    with Program(ini=SETTINGS) as app:
        assert app.caption() == "Velorina %s - velorina.ini" % harness.VERSION, app.caption()
        first = wait_state(lambda s: s, "the feed's state", 60)
        assert first["clock"]["running"] is False, first
        assert first["home"]["score"] == 0, first

        notepad = Notepad()
        try:
            notepad.focus()
            harness.key("ctrl+space")
            running = wait_state(lambda s: s["clock"]["running"] and s, "the clock running")
            harness.key("ctrl+d")
            wait_state(lambda s: s["home"]["score"] == 1, "the home score by Ctrl+D")
            # The keys went past notepad to the program: the focus never moved.
            assert harness.xdotool("getactivewindow") == str(notepad.window)
            later = wait_state(lambda s: s["clock"]["full"] != running["clock"]["full"] and s,
                               "the clock to move")
            assert later["clock"]["running"], later

            # Minimised, the window's title is the running clock, as the taskbar shows it.
            harness.xdotool("windowminimize", app.window)
            seen = set()

            def clock_titles():
                title = app.caption()
                if title and CLOCK.match(title):
                    seen.add(title)
                return len(seen) >= 2
            harness.wait_until(clock_titles, 20, "two clock texts in the title", interval=0.2)

            notepad.focus()
            harness.key("ctrl+space")
            wait_state(lambda s: not s["clock"]["running"], "the clock stopped")
        finally:
            notepad.close()

        live = live_first_message()
        assert live["home"]["score"] == 1, live

        # Back on the screen, the window shows its caption again; a screenshot to look at.
        harness.xdotool("windowmap", app.window)
        harness.xdotool("windowactivate", app.window)
        harness.wait_until(lambda: app.caption().startswith("Velorina "), 20, "the caption back")
        print("screenshot:", painted(app.window).save("wine-smoke"))

        # Uložit by the keyboard's default button path: click it where the panel has it.
        _, _, _, height = harness.geometry(app.window)
        gx, gy, _, _ = harness.geometry(app.window)
        harness.click_at(gx + 647 + 178 + 75 // 2, gy + height - 107 + 5 + 11 + 25 // 2)
        for word in ("dotaz", "informace"):
            pattern = r"^Velorina %s - %s$" % (re.escape(harness.VERSION), word)
            box = harness.wait_window_named(pattern, 30)
            harness.xdotool("windowactivate", "--sync", box)
            harness.key("Return")
            harness.wait_until(lambda: not harness.windows_named(pattern), 20, "the box gone")
        with open(app.ini_path, "rb") as f:
            saved = f.read()
        assert b"[Velorina]\r\n" in saved, saved[:200]
        assert b"\n" not in saved.replace(b"\r\n", b""), "a line ends without CR"
        assert b"Port=%d\r\n" % PORT in saved, "the operator's [Prenos] was lost"


if __name__ == "__main__":
    harness.main([test_window_hotkeys_clock_feed_and_save])
