"""The installer under Wine: a silent install into Program Files with a Start menu entry
and an uninstall entry, the installed program starting, and a silent uninstall that
leaves nothing of it behind."""

import glob
import os
import subprocess
import time

from wine_program import BUILD, Program, harness, wine

PROGRAM_FILES = os.path.join(os.environ.get("WINEPREFIX", ""), "drive_c", "Program Files", "Velorina")
START_MENU = os.path.join(os.environ.get("WINEPREFIX", ""), "drive_c", "ProgramData", "Microsoft",
                          "Windows", "Start Menu", "Programs", "Velorina")
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorina"


def setup_exe():
    found = glob.glob(os.path.join(BUILD, "velorina-%s-setup.exe" % harness.VERSION))
    assert found, "no installer in %s" % BUILD
    return found[0]


def uninstall_entry():
    return wine("reg", "query", UNINSTALL_KEY, check=False).stdout.decode("utf-8", "replace")


def test_install_start_and_uninstall():
    for name in (setup_exe(), os.path.join(BUILD, "velorina-%s-windows-x64.zip" % harness.VERSION)):
        print("%s: %d KiB" % (os.path.basename(name), os.path.getsize(name) // 1024))
    wine(setup_exe(), "/S", timeout=300)
    exe = os.path.join(PROGRAM_FILES, "velorina.exe")
    for part in ("velorina.exe", "Qt6Core.dll", "Qt6Widgets.dll", "platforms/qwindows.dll",
                 "qt.conf", "translations/qtbase_cs.qm", "uninstall.exe"):
        assert os.path.exists(os.path.join(PROGRAM_FILES, part)), part
    assert os.path.exists(os.path.join(START_MENU, "Velorina.lnk")), os.listdir(os.path.dirname(START_MENU))
    entry = uninstall_entry()
    assert "DisplayVersion" in entry and harness.VERSION in entry, entry

    with Program(exe=exe) as app:
        assert app.caption().startswith("Velorina %s" % harness.VERSION), app.caption()

    # The uninstaller copies itself away and returns at once: wait for its work.
    subprocess.run(["wine", os.path.join(PROGRAM_FILES, "uninstall.exe"), "/S"], timeout=120,
                   capture_output=True)
    harness.wait_until(lambda: not os.path.exists(PROGRAM_FILES), 120, "the program folder removed",
                       interval=0.5)
    assert not os.path.exists(START_MENU)
    assert "DisplayName" not in uninstall_entry()


if __name__ == "__main__":
    harness.main([test_install_start_and_uninstall])
