#!/usr/bin/env python3
"""Latency of a system-wide shortcut: from the key press to the change it makes.

Usage: bench/hotkey_latency.py BUILD_DIR [PRESSES]

The program runs under X (Xvfb and openbox unless DISPLAY is set) while another client has
the keyboard focus. Ctrl+Space is pressed through the XTEST extension, the request xdotool
sends, without the cost of starting a process per press. Each press starts or stops the
clock, and each writes the taskbar text: a stop at once, a start on the clock's first
tick. The time from sending the press to the X server announcing the new text
(PropertyNotify of _NET_WM_ICON_NAME) is one sample. Prints the median, p99 and maximum of
the starts, the stops and all together. Never fails on a figure."""

import ctypes
import os
import re
import select
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
presses = int(sys.argv[2]) if len(sys.argv) > 2 else 200
os.environ.setdefault("VELORINA_BIN", os.path.join(build, "src", "velorina"))

import harness  # noqa: E402

PROPERTY_CHANGE_MASK = 1 << 22
PROPERTY_NOTIFY = 28
STOPPED = re.compile(r"^\d\d:\d\d\.\d - ")
RUNNING = re.compile(r"^\d\d:\d\d - ")


class XPropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong),
                ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xproperty", XPropertyEvent), ("pad", ctypes.c_long * 24)]


class X:
    """The few Xlib and XTEST calls the measurement needs, on a connection of its own."""

    def __init__(self):
        self.lib = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.tst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XConnectionNumber.argtypes = [ctypes.c_void_p]
        lib.XStringToKeysym.restype = ctypes.c_ulong
        lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        lib.XFree.argtypes = [ctypes.c_void_p]
        self.tst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = lib.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the display")
        self.fd = lib.XConnectionNumber(self.display)
        self.icon_name = lib.XInternAtom(self.display, b"_NET_WM_ICON_NAME", 0)

    def keycode(self, name):
        return self.lib.XKeysymToKeycode(self.display, self.lib.XStringToKeysym(name.encode()))

    def watch(self, window):
        self.lib.XSelectInput(self.display, window, PROPERTY_CHANGE_MASK)
        self.lib.XFlush(self.display)

    def drain(self):
        event = XEvent()
        while self.lib.XPending(self.display):
            self.lib.XNextEvent(self.display, ctypes.byref(event))

    def press(self, *keycodes):
        """Presses the keys in order and releases them in reverse, as one chord."""
        for code in keycodes:
            self.tst.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(keycodes):
            self.tst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.lib.XFlush(self.display)

    def next_icon_name_change(self, window, timeout):
        """Waits for the next change of the window's icon name; its arrival time, or None."""
        event = XEvent()
        deadline = time.perf_counter() + timeout
        while True:
            while self.lib.XPending(self.display):
                self.lib.XNextEvent(self.display, ctypes.byref(event))
                if (event.type == PROPERTY_NOTIFY and event.xproperty.window == window
                        and event.xproperty.atom == self.icon_name):
                    return time.perf_counter()
            left = deadline - time.perf_counter()
            if left <= 0:
                return None
            select.select([self.fd], [], [], left)

    def text(self, window, atom):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        if self.lib.XGetWindowProperty(self.display, window, atom, 0, 1024, 0, 0, ctypes.byref(kind),
                                       ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after),
                                       ctypes.byref(data)) != 0 or not data:
            return ""
        value = bytes(data[:count.value]).decode("utf-8", "replace")
        self.lib.XFree(data)
        return value


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]


def report(name, samples):
    if not samples:
        print("%-6s no samples" % name)
        return
    ms = [s * 1000 for s in samples]
    print("%-6s n=%-4d median %6.2f ms   p99 %6.2f ms   max %6.2f ms"
          % (name, len(ms), statistics.median(ms), percentile(ms, 0.99), max(ms)))


def measure(app, x, count):
    ctrl, space = x.keycode("Control_L"), x.keycode("space")
    x.watch(app.window)
    samples = {"start": [], "stop": []}
    missed = 0
    for n in range(count):
        starting = n % 2 == 0
        # A pause between presses keeps them apart, as an operator's would be.
        time.sleep(0.05)
        x.drain()
        sent = time.perf_counter()
        x.press(ctrl, space)
        # While the clock runs, a whole second turning over also writes the text; only the
        # text of the state the press asked for counts.
        wanted = RUNNING if starting else STOPPED
        while True:
            arrived = x.next_icon_name_change(app.window, 5.0)
            if arrived is None:
                missed += 1
                break
            if wanted.match(x.text(app.window, x.icon_name)):
                samples["start" if starting else "stop"].append(arrived - sent)
                break
    return samples, missed


def main():
    try:
        with harness.App() as app, harness.OtherClient():
            x = X()
            samples, missed = measure(app, x, presses)
    except Exception as error:  # a run that measured nothing fails; no figure ever does
        print("hotkey latency: not measured: %s" % error, file=sys.stderr)
        return 1
    print("Ctrl+Space to the taskbar text, %d presses while another client has the focus" % presses)
    report("start", samples["start"])
    report("stop", samples["stop"])
    report("all", samples["start"] + samples["stop"])
    if missed:
        print("missed: %d presses brought no change within 5 s" % missed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
