"""Holds a key combination as another X client would, for as long as it runs.

    python3 grab_key.py ctrl q

Grabs the combination on the root window (with every CapsLock/NumLock variant), prints
"grabbed" once the server has accepted it and keeps the grab until it is terminated. It
exits with status 2 when someone else holds the combination already.
"""

import ctypes
import signal
import sys

MODIFIERS = {"shift": 1 << 0, "ctrl": 1 << 2, "alt": 1 << 3}
LOCK, MOD2 = 1 << 1, 1 << 4
GRAB_MODE_ASYNC = 1
BAD_ACCESS = 10


class XErrorEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("display", ctypes.c_void_p), ("resourceid", ctypes.c_ulong),
                ("serial", ctypes.c_ulong), ("error_code", ctypes.c_ubyte),
                ("request_code", ctypes.c_ubyte), ("minor_code", ctypes.c_ubyte)]


def main(argv):
    *modifier_names, key_name = argv[1:]
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int,
                             ctypes.c_int, ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

    refused = []
    handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(XErrorEvent))

    def on_error(_display, event):
        refused.append(event.contents.error_code)
        return 0
    handler = handler_type(on_error)
    x11.XSetErrorHandler(handler)

    display = x11.XOpenDisplay(None)
    if not display:
        print("cannot open the display", file=sys.stderr)
        return 1
    root = x11.XDefaultRootWindow(display)
    keycode = x11.XKeysymToKeycode(display, x11.XStringToKeysym(key_name.encode()))
    modifiers = 0
    for name in modifier_names:
        modifiers |= MODIFIERS[name.lower()]
    for variant in (0, LOCK, MOD2, LOCK | MOD2):
        x11.XGrabKey(display, keycode, modifiers | variant, root, 1, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC)
    x11.XSync(display, 0)
    if BAD_ACCESS in refused:
        print("held by another client %r" % refused, flush=True)
        return 2
    print("grabbed", flush=True)

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        signal.pause()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
