"""Saving onto a full disk: the settings file lives on a tiny tmpfs filled to the brim.

The save must fail as a whole: the failure box names the cause, no "Uloženo" box appears,
and the file keeps every byte it had. With room made again, the next save goes through.
Mounting needs root; without it the test is skipped (exit code 77, which ctest reports as
skipped).
"""

import errno
import os
import subprocess
import sys
import tempfile

import harness
from test_settings import BOX, answer, click_save

SKIPPED = 77
ORIGINAL = (b"; turnaj\r\n"
            b"[Velorina]\r\n"
            b"HraCas=12:00.0\r\n"
            b"Velikost=40\r\n"
            b"\r\n"
            b"[Jine]\r\n"
            b"X=1\r\n")


def fill(folder):
    """Takes every free byte of the file system the folder is on."""
    fd = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        for chunk in (4096, 1):
            try:
                while True:
                    os.write(fd, b"\0" * chunk)
            except OSError as error:
                if error.errno != errno.ENOSPC:
                    raise
    finally:
        os.close(fd)
    # Not even one byte more fits.
    probe = os.path.join(folder, "probe")
    try:
        with open(probe, "wb", buffering=0) as f:
            f.write(b"x")
        raise AssertionError("the file system still has room")
    except OSError as error:
        assert error.errno == errno.ENOSPC, error
    finally:
        if os.path.exists(probe):
            os.unlink(probe)


def box_text(word):
    """The open box with that caption word as Ctrl+C copies it: caption, text, buttons."""
    box = harness.wait_window_named(BOX % word, 20)
    harness.xdotool("windowactivate", "--sync", box)
    harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(box), 10, "the box active")
    harness.key("ctrl+c")

    def copied():
        out = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                             text=True, timeout=10).stdout.replace("\r\n", "\n")
        return out if out.split("\n")[1:2] == [BOX[1:-1].replace("\\", "") % word] else None
    return harness.wait_until(copied, 20, "the box's text on the clipboard")


def test_full_disk_keeps_the_file():
    mount = tempfile.mkdtemp(prefix="velorina-full-")
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=16k,mode=0755", "tmpfs", mount],
                   check=True)
    try:
        path = os.path.join(mount, "velorina.ini")
        with open(path, "wb") as f:
            f.write(ORIGINAL)
        fill(mount)
        with harness.App(args=[path]) as app:
            assert app.caption() == "Velorina %s - %s" % (harness.VERSION, path), app.caption()
            harness.wait_until(lambda: app.geometry()[2:] == (926, 359), 20, "the size")
            app.activate()
            click_save(app)
            answer("dotaz", "Return")
            text = box_text("kritická chyba")
            # The system's reason comes in Qt's Czech words.
            expected = ('Chyba při ukládání do souboru: "%s"!\n\n'
                        "Chyba: EIniFileException Unable to write to %s: "
                        "Na zařízení není žádný volný úložný prostor\n" % (path, path))
            assert expected in text, text
            assert not harness.windows_named(BOX % "informace")
            harness.key("Return")
            harness.wait_until(lambda: not harness.windows_named(BOX % "kritická chyba"), 20,
                               "the failure box gone")
            with open(path, "rb") as f:
                assert f.read() == ORIGINAL
            assert sorted(os.listdir(mount)) == ["filler", "velorina.ini"], os.listdir(mount)
            assert app.caption() == "Velorina %s - %s" % (harness.VERSION, path), app.caption()

            # With room again, the same window saves.
            os.unlink(os.path.join(mount, "filler"))
            click_save(app)
            answer("dotaz", "Return")
            answer("informace", "Return")
            with open(path, "rb") as f:
                saved = f.read()
            assert saved.startswith(b"; turnaj\r\n[Velorina]\r\nHraCas=12:00.0\r\nVelikost=40\r\n"
                                    b"HraPozpatkuAN=0\r\n"), saved
            assert saved.endswith(b"BarvaPozadi=000000\r\n\r\n[Jine]\r\nX=1\r\n"), saved
    finally:
        subprocess.run(["umount", mount], check=False)
        os.rmdir(mount)


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("SKIP test_full_disk_keeps_the_file: mounting a tmpfs needs root", flush=True)
        sys.exit(SKIPPED)
    harness.main([test_full_disk_keeps_the_file])
