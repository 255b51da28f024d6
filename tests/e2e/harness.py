"""Drives the real program under X for the end-to-end tests.

Each test starts a copy of the program in a fresh folder of its own (so that the settings
file beside it belongs to that test), finds its window, drives it with xdotool and reads it
back through X: the caption, the icon name (the taskbar text), geometry and screenshots.

Without DISPLAY the harness starts its own Xvfb with openbox for the test's process. The
same start-up runs a whole command under X (`scripts/with-x`, which `scripts/run-tests`
uses):

    python3 tests/e2e/harness.py with-x COMMAND [ARGUMENT...]
"""

import atexit
import json
import os
import re
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.request

BIN = os.environ.get("VELORINA_BIN", "")
# The project's version as this build compiled it in, for the captions.
VERSION = os.environ.get("VELORINA_VERSION", "")
SOURCE_DIR = os.environ.get(
    "VELORINA_SOURCE_DIR", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
)
# Screenshots go beside the program under test (the build folder), never into the sources.
ARTIFACTS = os.environ.get("VELORINA_ARTIFACTS") or os.path.join(
    os.path.dirname(os.path.abspath(BIN)) if BIN else tempfile.gettempdir(), "e2e-artifacts")

XVFB_SCREEN = "1280x1024x24"
# The window that offers an interrupted match; it belongs to the program but is not its main window.
RECOVERY_TITLE = "Velorina - obnovení zápasu"


def _run(args, check=True, timeout=30, **kwargs):
    return subprocess.run(args, check=check, timeout=timeout, capture_output=True, text=True, **kwargs)


def socket_owners(display):
    """Pids of the processes listening on the local socket of display ":N"."""
    number = display.lstrip(":").split(".")[0]
    paths = {"/tmp/.X11-unix/X" + number, "@/tmp/.X11-unix/X" + number}
    inodes = set()
    with open("/proc/net/unix") as table:
        next(table)
        for line in table:
            fields = line.split()
            # Flags 00010000 mark a listening socket.
            if len(fields) >= 8 and fields[7] in paths and fields[3] == "00010000":
                inodes.add("socket:[%s]" % fields[6])
    owners = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            fds = os.listdir("/proc/%s/fd" % pid)
            if any(os.readlink("/proc/%s/fd/%s" % (pid, fd)) in inodes for fd in fds):
                owners.add(int(pid))
        except OSError:  # gone, or not ours to read
            continue
    return owners


class XServer:
    """An X server of our own (Xvfb unless `command` names another) with openbox on it.

    The server picks a free display itself (-displayfd) and reports it when it is ready;
    the display's socket must then belong to this server's process, so that a test never
    drives a server that was already there."""

    def __init__(self, command=None, window_manager=True, timeout=60.0):
        self.processes = []
        read_end, write_end = os.pipe()
        try:
            # -noreset: the readiness probe below connects and leaves; were it the last client,
            # the server would reset and refuse openbox while it does.
            command = list(command or ["Xvfb", "-screen", "0", XVFB_SCREEN, "-nolisten", "tcp", "-noreset"])
            self.server = subprocess.Popen(command + ["-displayfd", str(write_end)], pass_fds=(write_end,),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.processes.append(self.server)
            os.close(write_end)
            write_end = None
            self.display = ":" + self._read_display(read_end, timeout)
            # On a busy machine Xorg may name its display a moment before its socket is
            # listed as listening; a socket held by another server is there at once.
            owners = socket_owners(self.display)
            deadline = time.monotonic() + 5
            while not owners and time.monotonic() < deadline:
                time.sleep(0.05)
                owners = socket_owners(self.display)
            if owners != {self.server.pid}:
                raise RuntimeError("display %s is served by %r, not by our server %d"
                                   % (self.display, sorted(owners), self.server.pid))
            if window_manager:
                env = dict(os.environ, DISPLAY=self.display)
                self.wm_log = tempfile.TemporaryFile(mode="w+")
                self.processes.append(subprocess.Popen(["openbox"], env=env, stdout=self.wm_log,
                                                       stderr=subprocess.STDOUT))
                try:
                    state = wait_until(lambda: self._window_manager_state(env), timeout, "openbox")
                except AssertionError:
                    state = "late"
                if state != "ready":
                    self.wm_log.seek(0)
                    raise RuntimeError("openbox on %s not ready (exit %r): %s" % (
                        self.display, self.processes[-1].poll(), self.wm_log.read()[-2000:]))
        except BaseException:
            self.stop()
            raise
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def _read_display(self, read_end, timeout):
        text = b""
        deadline = time.monotonic() + timeout
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                raise RuntimeError("the X server reported no display within %.0f s" % timeout)
            chunk = os.read(read_end, 64)
            if not chunk:
                raise RuntimeError("the X server ended before it had a display (exit %r)" % self.server.poll())
            text += chunk
        return text.decode().strip()

    def _window_manager_state(self, env):
        if self.processes[-1].poll() is not None:
            return "ended"
        # A compliant window manager names its check window on the root once it manages.
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                             text=True, timeout=10).stdout
        return "ready" if "window id #" in out else None

    def running(self):
        return self.server.poll() is None

    def stop(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                p.terminate()
        for p in reversed(self.processes):
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait(10)
        self.processes = []
        if getattr(self, "wm_log", None):
            self.wm_log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


# An X server with two monitors: Xorg's dummy video driver has RandR outputs DUMMY0..DUMMY15
# that xrandr switches on and off as if a cable were plugged in or pulled out.
XORG_DUMMY_CONFIG = """\
Section "ServerFlags"
    Option "AutoAddDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 3200 1200
    EndSubSection
EndSection
"""


class TwoMonitors(XServer):
    """Xorg with the dummy driver and openbox: the first monitor DUMMY0 (1600x900, primary)
    and the second DUMMY1 (1280x720) right of it. Inside `with`, DISPLAY names it.

    Xorg needs root; `available()` says whether this process may start it."""

    FIRST = ("DUMMY0", (0, 0, 1600, 900))
    SECOND = ("DUMMY1", (1600, 0, 1280, 720))

    @staticmethod
    def available():
        return os.geteuid() == 0 and shutil.which("Xorg") is not None and \
            os.path.exists("/usr/lib/xorg/modules/drivers/dummy_drv.so")

    def __init__(self, timeout=60.0):
        self.folder = tempfile.mkdtemp(prefix="velorina-xorg-")
        config = os.path.join(self.folder, "xorg.conf")
        with open(config, "w") as f:
            f.write(XORG_DUMMY_CONFIG)
        self.log = os.path.join(self.folder, "Xorg.log")
        self._saved_display = None
        try:
            XServer.__init__(self, ["Xorg", "-config", config, "-noreset", "-nolisten", "tcp",
                                    "-logfile", self.log], timeout=timeout)
            self.xrandr("--output", self.FIRST[0], "--mode", "1600x900")
            self.xrandr("--addmode", self.SECOND[0], "1280x720")
            self.plug()
        except BaseException:
            self.stop()
            raise

    def xrandr(self, *args):
        return _run(["xrandr"] + list(args), env=dict(os.environ, DISPLAY=self.display)).stdout

    def monitors(self):
        """{name: (x, y, width, height)} of the monitors switched on."""
        found = {}
        for line in self.xrandr("--listmonitors").splitlines()[1:]:
            m = re.search(r"(\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+)\s+(\S+)$", line)
            if m:
                w, h, x, y = (int(v) for v in m.groups()[:4])
                found[m.group(5)] = (x, y, w, h)
        return found

    def plug(self):
        """Switches the second monitor on, right of the first."""
        self.xrandr("--output", self.SECOND[0], "--mode", "1280x720", "--right-of", self.FIRST[0])
        wait_until(lambda: self.SECOND[0] in self.monitors(), 20, "the second monitor on")

    def unplug(self):
        """Switches the second monitor off, as pulling its cable does."""
        self.xrandr("--output", self.SECOND[0], "--off")
        wait_until(lambda: self.SECOND[0] not in self.monitors(), 20, "the second monitor off")

    def stop(self):
        XServer.stop(self)
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        self._saved_display = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = self.display
        return self

    def __exit__(self, *exc):
        if self._saved_display is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self._saved_display
        self.stop()


def free_port():
    """A loopback port no one listens on, for a copy's feed."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def feed_state(port):
    """What the program's feed answers at /api/state, read."""
    with urllib.request.urlopen("http://127.0.0.1:%d/api/state" % port, timeout=10) as reply:
        return json.loads(reply.read())


def ensure_display():
    """Starts Xvfb and openbox unless a display is already there."""
    if os.environ.get("DISPLAY"):
        return
    server = XServer()
    os.environ["DISPLAY"] = server.display
    atexit.register(server.stop)


def with_x(command):
    """Runs a command under an X server of its own and returns its exit status."""
    with XServer() as server:
        child = subprocess.Popen(command, env=dict(os.environ, DISPLAY=server.display))

        def forward(signum, _frame):
            child.send_signal(signum)
        for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(signum, forward)
        status = child.wait()
    return status if status >= 0 else 128 - status


def wait_until(predicate, timeout=10.0, what="condition", interval=0.05):
    """Polls until predicate() returns a true value and returns it; fails after timeout."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = predicate()
        except Exception:  # a window that is not there yet, a property not yet set
            last = None
        if last:
            return last
        time.sleep(interval)
    raise AssertionError("timed out waiting for %s (last: %r)" % (what, last))


def xdotool(*args):
    return _run(["xdotool"] + [str(a) for a in args]).stdout.strip()


def key(*combos, window=None, delay_ms=30):
    """Presses key combinations (xdotool names: ctrl+space, ctrl+alt+d, Return)."""
    args = ["key", "--delay", str(delay_ms)]
    if window:
        args += ["--window", str(window)]
    xdotool(*(args + list(combos)))


def type_text(text, delay_ms=40):
    xdotool("type", "--delay", str(delay_ms), text)


def click_at(x, y, button=1):
    """Moves the real pointer to screen coordinates and clicks.

    `mousemove --sync` to where the pointer already is waits for a motion that never comes,
    so the move is confirmed by reading the pointer back instead."""
    xdotool("mousemove", int(x), int(y))
    wait_until(lambda: re.match(r"x:%d y:%d " % (int(x), int(y)), xdotool("getmouselocation")), 10, "the pointer")
    xdotool("click", button)


def windows_named(pattern):
    """Ids of visible windows whose name matches the regular expression."""
    out = _run(["xdotool", "search", "--onlyvisible", "--name", pattern], check=False).stdout
    return [int(w) for w in out.split()]


def wait_window_named(pattern, timeout=10.0):
    return wait_until(lambda: (windows_named(pattern) or [None])[0], timeout, "window %r" % pattern)


def xprop(window, prop):
    """A text property of a window, decoded, or None."""
    return _decode_xprop(_run(["xprop", "-id", str(window), prop], check=False).stdout.strip())


def _decode_xprop(out):
    """The text of one line of xprop's output, decoded, or None."""
    m = re.search(r'=\s*"(.*)"\s*$', out)
    if not m:
        return None
    raw = m.group(1).encode("latin-1", "backslashreplace").decode("unicode_escape")
    try:
        return raw.encode("latin-1").decode("utf-8")
    except (UnicodeDecodeError, UnicodeEncodeError):
        return raw


def geometry(window):
    """Absolute x, y, width, height of a window's client area."""
    out = _run(["xwininfo", "-id", str(window)]).stdout

    def field(name):
        return int(re.search(name + r":\s+(-?\d+)", out).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))


class Image:
    """An 8-bit RGB screenshot with pixel access."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def __eq__(self, other):
        if not isinstance(other, Image):
            return NotImplemented
        return (self.width, self.height, self.data) == (other.width, other.height, other.data)

    def crop(self, x, y, w, h):
        rows = [self.data[((y + r) * self.width + x) * 3:((y + r) * self.width + x + w) * 3] for r in range(h)]
        return Image(w, h, b"".join(rows))

    def save(self, name):
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, name)
        with open(path + ".ppm", "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.data)
        subprocess.run(["convert", path + ".ppm", path + ".png"], capture_output=True)
        os.unlink(path + ".ppm")
        return path + ".png"


def screenshot(rect=None):
    """The screen, or the rectangle (x, y, w, h) of it, as an Image.

    The root window is grabbed and cropped: a window reparented by the window manager grabs
    black on its own."""
    args = ["import", "-silent", "-window", "root"]
    if rect:
        x, y, w, h = rect
        args += ["-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage"]
    args += ["-depth", "8", "ppm:-"]
    raw = subprocess.run(args, check=True, capture_output=True, timeout=30).stdout
    # P6 header: magic, width, height, maxval, each followed by whitespace.
    parts = raw.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    return Image(width, height, parts[4][: width * height * 3])


PANEL_HEIGHT = 107  # the control panel along the bottom of the main window's client area
PANEL_FACE = (0xEF, 0xEF, 0xEF)  # the face colour of controls on X11 (the Fusion palette)


def _panel_painted(image):
    """Whether the control panel band of a main-window screenshot shows mostly its face."""
    top = image.height - PANEL_HEIGHT
    if top < 0:
        return False
    samples = [image.pixel(x, y) for y in range(top, image.height, 3) for x in range(0, image.width, 3)]
    return sum(1 for p in samples if p == PANEL_FACE) * 2 > len(samples)


def main_caption():
    """The main window's caption: the name and this build's version, then the settings
    file's name once it is loaded. The board, the recovery window and the end-of-period
    notice carry the name without the version."""
    version = re.escape(VERSION) if VERSION else r"\d+(\.\d+)*"
    return re.compile(r"^Velorina %s( - .+)?$" % version)


def transient_for(window):
    """The window a window is transient for (a box for its owner), or None."""
    out = _run(["xprop", "-id", str(window), "WM_TRANSIENT_FOR"], check=False).stdout
    m = re.search(r"window id # (0x[0-9a-fA-F]+)", out)
    return int(m.group(1), 16) if m else None


def is_main_window(caption, transient):
    """Whether a window of the program with this caption, transient for `transient` (None
    when for no window), is its main window: the message boxes share the caption's start
    but belong to a window."""
    return bool(caption) and transient is None and bool(main_caption().match(caption))


# Closing after a played match offers its report in a question of this caption.
REPORT_OFFER = r"^Velorina .* - dotaz$"


def decline_report_and_end(app, timeout=20.0):
    """After Ano to the close question: says Ne to the report a played match is offered,
    if it is, and waits for the program to end."""
    offer = wait_until(lambda: windows_named(REPORT_OFFER) or not app.running(), timeout,
                       "the report offered or the program ended")
    if isinstance(offer, list):
        xdotool("windowactivate", "--sync", offer[0])
        key("alt+n")  # Ne
    wait_until(lambda: not app.running(), timeout, "the program to end")


class App:
    """A running copy of the program in a folder of its own.

    `ini` is the text (or the bytes) of the settings file written beside the program
    (velorina.ini);
    `args` are its command-line arguments; `feed` leaves the feed on."""

    def __init__(self, args=(), ini=None, name="velorina", env=None, folder=None, installed=None,
                 user=None, feed=False):
        ensure_display()
        if not installed and (not BIN or not os.path.exists(BIN)):
            raise RuntimeError("VELORINA_BIN does not name the program: %r" % BIN)
        # A folder of an earlier run is reused as it is, settings file included.
        self.keep_folder = folder is not None
        self.dir = folder or tempfile.mkdtemp(prefix="velorina-e2e-")
        # An installed program runs where it is; the folder is then only its working folder.
        self.program = installed or os.path.join(self.dir, name)
        if not os.path.exists(self.program):
            shutil.copy2(BIN, self.program)
        self.ini_path = os.path.join(self.dir, name + ".ini")
        if isinstance(ini, bytes):  # 8-bit text, written as it is
            with open(self.ini_path, "wb") as f:
                f.write(ini)
        elif ini is not None:
            with open(self.ini_path, "w", newline="") as f:
                f.write(ini)
        environment = dict(os.environ)
        environment.pop("QT_QPA_PLATFORM", None)
        # The program speaks Czech here whatever the machine's language; a test of another
        # language says so with --jazyk, Jazyk= or its own LC_ALL.
        environment["LC_ALL"] = "C.UTF-8"
        environment.pop("LANGUAGE", None)
        # Each run journals its match in a state folder of its own, so that no run finds
        # another's interrupted match; a test of the recovery passes its own folder.
        self.state_dir = None
        if "XDG_STATE_HOME" not in (env or {}):
            self.state_dir = tempfile.mkdtemp(prefix="velorina-state-")
            os.chmod(self.state_dir, 0o777)
            environment["XDG_STATE_HOME"] = self.state_dir
        environment.update(env or {})
        self.log = open(os.path.join(self.dir, "output.log"), "w")
        # Another user runs it through setpriv, which keeps the process (and its pid).
        # The feed stays off unless a test asks for it: every copy would want the same port.
        command = [self.program] + ([] if feed else ["--bez-prenosu"]) + list(args)
        if user:
            command = ["setpriv", "--reuid=" + user, "--regid=nogroup", "--clear-groups", "--"] + command
        self.process = subprocess.Popen(command, cwd=self.dir, env=environment,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.window = wait_until(self._find_window, 45, "the main window")
        wait_until(lambda: self.caption(), 10, "the caption")

    def _find_window(self):
        out = _run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)], check=False).stdout
        for w in out.split():
            name = xprop(w, "_NET_WM_NAME") or xprop(w, "WM_NAME")
            if is_main_window(name, transient_for(w)):
                return int(w)
        return None

    # --- reading -------------------------------------------------------------------------
    def caption(self):
        return xprop(self.window, "_NET_WM_NAME") or xprop(self.window, "WM_NAME")

    def icon_name(self):
        """The taskbar text: the clock while it runs."""
        return xprop(self.window, "_NET_WM_ICON_NAME")

    def geometry(self):
        return geometry(self.window)

    def screenshot(self):
        return screenshot(self.geometry())

    def wait_painted(self, changed_from=None, panel=True, steady=1.0, timeout=30.0):
        """Waits for a painted frame of the window and returns it: the same frame for
        `steady` seconds, different from `changed_from` where that is given, and, with
        `panel`, showing the control panel along the bottom in its face colour. A check that
        something is not there is only worth its salt on such a frame: before the first
        paint nothing is anywhere. A running clock never keeps a frame; wait on its title."""
        seen = {"frame": None, "since": 0.0}

        def settled():
            shot = self.screenshot()
            now = time.monotonic()
            if shot != seen["frame"]:
                seen["frame"], seen["since"] = shot, now
                return None
            if now - seen["since"] < steady or shot == changed_from:
                return None
            return shot if not panel or _panel_painted(shot) else None
        return wait_until(settled, timeout, "a painted frame of the window", interval=0.1)

    def running(self):
        return self.process.poll() is None

    def ini_text(self):
        with open(self.ini_path, "r", newline="", encoding="latin-1") as f:
            return f.read()

    def minimised(self):
        """True while the window manager shows the window as an icon only."""
        out = _run(["xprop", "-id", str(self.window), "WM_STATE"], check=False).stdout
        return "Iconic" in out

    # --- driving -------------------------------------------------------------------------
    def minimise(self):
        xdotool("windowminimize", self.window)
        wait_until(self.minimised, 10, "the window to be minimised")

    def restore(self):
        """Maps a minimised window again and waits until it is on the screen."""
        xdotool("windowmap", self.window)
        wait_until(lambda: not self.minimised() and "IsViewable" in _run(["xwininfo", "-id", str(self.window)]).stdout,
                   10, "the window to be restored")

    def activate(self):
        xdotool("windowactivate", "--sync", self.window)
        wait_until(lambda: xdotool("getactivewindow") == str(self.window), 10, "activation")

    def click(self, x, y, button=1):
        """Clicks at client coordinates of the main window."""
        gx, gy, _, _ = self.geometry()
        click_at(gx + x, gy + y, button)

    def key(self, *combos):
        key(*combos)

    def close(self, timeout=10):
        """Ends the program without asking: terminate, then kill."""
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout)
        self.log.close()

    def output(self):
        with open(os.path.join(self.dir, "output.log")) as f:
            return f.read()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        if not self.keep_folder:
            shutil.rmtree(self.dir, ignore_errors=True)
        if self.state_dir:
            shutil.rmtree(self.state_dir, ignore_errors=True)


class _Helper:
    """A helper process of a test, ended when the test leaves it."""

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class PropertySpy(_Helper):
    """Every value a text property of a window takes while the spy runs, in order, as X
    reports each change (`xprop -spy`): a value shown for a moment is not missed."""

    def __init__(self, window, prop):
        self.process = subprocess.Popen(["xprop", "-spy", "-id", str(window), prop], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, encoding="latin-1")
        self.lines = []
        # xprop prints the current value first: from then on no change escapes it.
        self.lines.append(self.process.stdout.readline())
        if not self.lines[0]:
            self.close()
            raise RuntimeError("xprop -spy on %s %s ended at once" % (window, prop))

    def values(self):
        """The values so far; ends the spy."""
        self.close()
        self.lines.extend(self.process.stdout.readlines())
        self.process.stdout.close()
        return [_decode_xprop(line.strip()) for line in self.lines if line.strip()]


class OtherClient(_Helper):
    """Another X client that holds the keyboard focus, as another program would."""

    def __init__(self, title="other-program"):
        ensure_display()
        # xmessage sets no _NET_WM_PID, so it is found by a title of its own.
        title = "%s-%d-%d" % (title, os.getpid(), id(self))
        self.process = subprocess.Popen(["xmessage", "-name", title, "-title", title, "-geometry", "+700+600",
                                         "another program has the focus"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.window = wait_window_named("^%s$" % re.escape(title), 10)
            self.focus()
        except BaseException:
            self.close()
            raise

    def focus(self):
        xdotool("windowactivate", "--sync", self.window)
        wait_until(lambda: xdotool("getactivewindow") == str(self.window), 10, "focus on the other client")


class KeyGrabber(_Helper):
    """Another X client holding a key combination, such as ("ctrl", "q"), before us."""

    def __init__(self, *combination):
        ensure_display()
        helper = os.path.join(os.path.dirname(os.path.abspath(__file__)), "grab_key.py")
        self.process = subprocess.Popen([sys.executable, helper] + list(combination),
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline().strip()
        if line != "grabbed":
            self.close()
            raise RuntimeError("could not grab %r: %r" % (combination, line))


class ServerKeysReleased:
    """Lets Ctrl+Alt+F1..F12 through to clients for a while.

    The standard keymap binds them to switching virtual terminals in the X server itself,
    which then never passes them on to any client, grabbed or not. The keymap is saved and
    put back afterwards, as the display may be shared."""

    def __enter__(self):
        ensure_display()
        self.saved = tempfile.NamedTemporaryFile(prefix="velorina-keymap-", suffix=".xkm", delete=False).name
        _run(["xkbcomp", "-xkm", os.environ["DISPLAY"], self.saved])
        _run(["setxkbmap", "-option", "srvrkeys:none"])
        return self

    def __exit__(self, *exc):
        _run(["xkbcomp", self.saved, os.environ["DISPLAY"]], check=False)
        os.unlink(self.saved)


def main(tests):
    """Runs the test functions in order; prints a summary line and exits non-zero on failure."""
    ensure_display()
    failed = 0
    for test in tests:
        start = time.monotonic()
        try:
            test()
            print("PASS %s (%.1f s)" % (test.__name__, time.monotonic() - start), flush=True)
        except Exception:
            failed += 1
            print("FAIL %s" % test.__name__, flush=True)
            traceback.print_exc()
    print("%d passed, %d failed" % (len(tests) - failed, failed), flush=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] != "with-x":
        sys.exit("usage: harness.py with-x COMMAND [ARGUMENT...]")
    sys.exit(with_x(sys.argv[2:]))
