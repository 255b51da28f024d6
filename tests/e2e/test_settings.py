"""The settings file through the real window: loaded at start, saved with the Uložit button.

The button is clicked with the real pointer, the boxes are answered with real keys, and the
file is read back with Python's own INI reader, independent of the program's.
"""

import configparser
import os

import harness

BOX = r"^Velorina 1\.0\.0\.36 - %s$"
SAVE_ORDER = ["HraCas", "HraPozpatkuAN", "TimeoutCas", "TimeoutPozpatkuAN", "PrestavkaCas",
              "PrestavkaPozpatkuAN", "OknoPoziceX", "OknoPoziceY", "OknoSirka", "OknoVyska",
              "OknoCasVyska", "Velikost", "BarvaCast", "BarvaCislice", "BarvaTrestySety",
              "BarvaTimeouty", "BarvaPozadi"]

HAND_WRITTEN = (b"; turnaj \x8edar\r\n"
                b"[Klub]\r\n"
                b"Nazev = HC \x8edar\r\n"
                b"\r\n"
                b"[Velorina]\r\n"
                b"HraCas = 12:00.0\r\n"
                b"Velikost=40\r\n"
                b"BarvaPozadi=203040\r\n"
                b"OknoPoziceX=60\r\n"
                b"OknoPoziceY=50\r\n"
                b"OknoSirka=1000\r\n"
                b"OknoVyska=420\r\n"
                b"\r\n"
                b"[Jine]\r\n"
                b"HraCas=11:11.1\r\n")


def read_ini(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    with open(path, encoding="latin-1", newline="") as f:
        parser.read_file(f)
    return parser


def click_save(app):
    """Clicks Uložit: in the settings group of the control panel, the bottom 107 pixels."""
    _, _, _, height = app.geometry()
    group_left, group_top = 647, 5
    app.click(group_left + 178 + 75 // 2, height - 107 + group_top + 11 + 25 // 2)


def click_start_stop(app):
    """Clicks START/STOP, in the timer group of the control panel."""
    _, _, _, height = app.geometry()
    app.click(11 + 8 + 89 // 2, height - 107 + 5 + 51 + 25 // 2)


def answer(word, key):
    """Waits for the box with that caption word, answers it with a key, waits for it to go."""
    pattern = BOX % word
    box = harness.wait_window_named(pattern, 20)
    harness.xdotool("windowactivate", "--sync", box)
    harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(box), 10, "the box active")
    harness.key(key)
    harness.wait_until(lambda: not harness.windows_named(pattern), 20, "the box %r gone" % word)


def settle(app):
    """Waits until the window has its place and size from the file."""
    harness.wait_until(lambda: app.geometry()[2:] == (1000, 420), 20, "the size read")


def test_save_keeps_the_rest_and_reads_back():
    with harness.App(ini=HAND_WRITTEN) as app:
        assert app.caption() == "Velorina %s - velorina.ini" % harness.VERSION, app.caption()
        settle(app)
        app.activate()
        click_save(app)
        answer("dotaz", "Return")
        answer("informace", "Return")

        ini = read_ini(app.ini_path)
        velorina = ini["Velorina"]
        assert set(velorina.keys()) == set(SAVE_ORDER), list(velorina.keys())
        assert velorina["HraCas"] == "12:00.0"
        assert velorina["HraPozpatkuAN"] == "0"
        assert velorina["TimeoutCas"] == "01:00.0"
        assert velorina["PrestavkaCas"] == "15:00.0"
        assert velorina["Velikost"] == "40"
        assert velorina["BarvaPozadi"] == "203040"
        assert velorina["BarvaCislice"] == "80ff80"
        assert (velorina["OknoSirka"], velorina["OknoVyska"]) == ("1000", "420")
        assert int(velorina["OknoCasVyska"]) >= 110
        assert ini["Klub"]["Nazev"] == "HC \x8edar"
        assert ini["Jine"]["HraCas"] == "11:11.1"
        text = app.ini_text()
        assert text.startswith("; turnaj \x8edar\r\n[Klub]\r\nNazev = HC \x8edar\r\n\r\n"
                               "[Velorina]\r\nHraCas = 12:00.0\r\nVelikost=40\r\n"), text
        assert text.endswith("\r\n\r\n[Jine]\r\nHraCas=11:11.1\r\n"), text
        assert app.caption() == "Velorina %s - velorina.ini" % harness.VERSION, app.caption()
        first_place = app.geometry()[:2]

    # The saved file starts the program again where the window was, with its size.
    with harness.App(ini=text.encode("latin-1")) as again:
        settle(again)
        harness.wait_until(lambda: again.geometry()[:2] == first_place, 20,
                           "the place saved %r (now %r)" % (first_place, again.geometry()[:2]))


def test_first_save_creates_the_file():
    with harness.App() as app:
        assert app.caption() == "Velorina %s - velorina.ini (nenalezen)" % harness.VERSION, app.caption()
        app.wait_painted()  # start-up done: had it written the file, the file would be there
        assert not os.path.exists(app.ini_path)
        app.activate()
        click_save(app)
        answer("dotaz", "Return")
        answer("informace", "Return")
        harness.wait_until(lambda: app.caption() == "Velorina %s - velorina.ini" % harness.VERSION, 10,
                           "the caption without (nenalezen)")
        with open(app.ini_path, "rb") as f:
            lines = f.read().split(b"\n")
        assert lines[0] == b"[Velorina]", lines
        assert [l.split(b"=")[0].decode() for l in lines[1:-1]] == SAVE_ORDER, lines
        assert lines[-1] == b""
        velorina = read_ini(app.ini_path)["Velorina"]
        assert (velorina["OknoSirka"], velorina["OknoVyska"]) == ("926", "359"), dict(velorina)
        assert velorina["BarvaTimeouty"] == "ffff00"


def test_running_clock_refuses_and_no_keeps_the_file():
    with harness.App(ini=HAND_WRITTEN) as app:
        settle(app)
        app.wait_painted()  # start-up done, so that it cannot write the file behind the check
        before = os.stat(app.ini_path).st_mtime_ns
        app.activate()
        click_start_stop(app)
        harness.wait_until(lambda: app.icon_name() != "00:00.0 - Velorina", 10, "the clock running")
        click_save(app)
        answer("informace", "Return")
        # The clock's next change shows the program back in its own loop after the box:
        # a question following the box would be up by then.
        shown = app.icon_name()
        harness.wait_until(lambda: app.icon_name() != shown, 10, "the clock to run on")
        assert not harness.windows_named(BOX % "dotaz")
        click_start_stop(app)  # X delivers it before the click that follows
        click_save(app)
        answer("dotaz", "Escape")
        app.wait_painted()
        assert not harness.windows_named(BOX % "informace")
        with open(app.ini_path, "rb") as f:
            assert f.read() == HAND_WRITTEN
        assert os.stat(app.ini_path).st_mtime_ns == before


if __name__ == "__main__":
    harness.main([test_save_keeps_the_rest_and_reads_back, test_first_save_creates_the_file,
                  test_running_clock_refuses_and_no_keeps_the_file])
