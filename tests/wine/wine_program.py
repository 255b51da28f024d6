"""The Windows program under Wine, for the smoke and installer tests.

The program runs from a copy of the folder the build packs into its zip, in a Wine prefix
of the build's own (WINEPREFIX, made by the test fixture), on the X display of the test run.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402

BUILD = os.environ.get("VELORINA_WINDOWS_BUILD", "")
PACKAGE = os.path.join(BUILD, "velorina")
WINE_RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine-run")


def wine_environment():
    env = dict(os.environ)
    env.setdefault("WINEDEBUG", "-all")
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    env.pop("QT_QPA_PLATFORM", None)
    return env


def wine(*args, timeout=120, check=True):
    """Runs a Windows command to its end."""
    return subprocess.run(["wine"] + list(args), env=wine_environment(), capture_output=True,
                          timeout=timeout, check=check)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def local_app_data():
    """The prefix's %LOCALAPPDATA%, where the program keeps its state."""
    user = os.environ.get("USER") or os.environ.get("LOGNAME") or "root"
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", user, "AppData", "Local")


def clear_state():
    """No run finds another's interrupted match or past matches."""
    shutil.rmtree(os.path.join(local_app_data(), "Velorina"), ignore_errors=True)


class Program:
    """velorina.exe started under Wine; `exe` names it, or a fresh copy of the package is made.
    The state of an earlier run is cleared unless `keep_state` asks for it."""

    def __init__(self, ini=None, args=(), exe=None, keep_state=False):
        harness.ensure_display()
        if not exe and not os.path.exists(os.path.join(PACKAGE, "velorina.exe")):
            raise RuntimeError("the package folder is not built: %s" % PACKAGE)
        if not keep_state:
            clear_state()
        self.dir = None
        if not exe:
            self.dir = tempfile.mkdtemp(prefix="velorina-wine-")
            shutil.copytree(PACKAGE, os.path.join(self.dir, "velorina"))
            exe = os.path.join(self.dir, "velorina", "velorina.exe")
        self.exe = exe
        self.ini_path = os.path.splitext(exe)[0] + ".ini"
        if ini is not None:
            with open(self.ini_path, "w", newline="") as f:
                f.write(ini)
        self.log = tempfile.TemporaryFile()
        # Czech whatever Wine makes of the machine's locale (C is English to it).
        language = [] if "--jazyk" in args else ["--jazyk", "cs"]
        self.process = subprocess.Popen(["wine", exe] + language + list(args), env=wine_environment(),
                                        cwd=os.path.dirname(exe), stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.window = harness.wait_until(self._find_window, 120, "the main window under Wine",
                                         interval=0.5)

    def _find_window(self):
        for w in harness.windows_named(harness.main_caption().pattern):
            if harness.transient_for(w) is None:
                return w
        return None

    def caption(self):
        return harness.xprop(self.window, "_NET_WM_NAME") or harness.xprop(self.window, "WM_NAME")

    def output(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(15)
        # Terminating the loader leaves the Windows process behind in wineserver.
        wine("taskkill", "/f", "/im", "velorina.exe", check=False, timeout=60)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)
