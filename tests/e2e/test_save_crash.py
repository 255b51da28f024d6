"""The settings file survives a crash in the middle of saving.

A writer (tests/support/ini_hammer.cpp, built on the program's own INI layer) saves the
seventeen keys over and over; it is killed with SIGKILL at random moments a few hundred
times. After every kill the file must read back whole with an independent reader: every
other byte as it was, every key present with a value of one generation or the next, never a
cut or mixed line.
"""

import configparser
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

HAMMER = os.environ.get("VELORINA_INI_HAMMER", "")
KILLS = int(os.environ.get("CRASH_KILLS", 300))

# The order in which the writer writes the keys (the save order).
SAVE_ORDER = ["HraCas", "HraPozpatkuAN", "TimeoutCas", "TimeoutPozpatkuAN", "PrestavkaCas",
              "PrestavkaPozpatkuAN", "OknoPoziceX", "OknoPoziceY", "OknoSirka", "OknoVyska",
              "OknoCasVyska", "Velikost", "BarvaCast", "BarvaCislice", "BarvaTrestySety",
              "BarvaTimeouty", "BarvaPozadi"]
# The order in which they stand in the file (the read order: BarvaCislice first).
FILE_ORDER = SAVE_ORDER[:12] + ["BarvaCislice", "BarvaCast"] + SAVE_ORDER[14:]

PREFIX = (b"; turnaj \x8e" b"dar\r\n"
          b"[Klub]\r\n"
          b"Nazev = HC \x8e" b"dar nad S\xe1zavou\r\n"
          b"\r\n")
SUFFIX = b"\r\n[Vypln]\r\n" + b"".join(b"Radek%05d=%s\r\n" % (i, b"x" * 40) for i in range(1000))


def value_text(key, generation):
    """What the writer writes for a key in a generation."""
    if key.endswith("Cas"):
        t = generation % 60000
        return "%02d:%02d.%d" % (t // 600, t // 10 % 60, t % 10)
    if key.endswith("PozpatkuAN"):
        return str(generation % 2)
    if key.startswith("Barva"):
        c = generation & 0xFFFFFF
        return "%02x%02x%02x" % (c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)
    if key == "OknoPoziceY":
        return str(-generation)
    return str(generation)


def seed(generation):
    lines = b"".join(b"%s=%s\r\n" % (k.encode(), value_text(k, generation).encode())
                     for k in FILE_ORDER)
    return PREFIX + b"[Velorina]\r\n" + lines + SUFFIX


def generation_of(key, text, previous):
    """The generation a value belongs to (not for flags, which tell only a parity)."""
    if key.endswith("Cas"):
        m = re.fullmatch(r"(\d\d):([0-5]\d)\.(\d)", text)
        assert m, "%s=%r is no time text" % (key, text)
        tenths = int(m.group(1)) * 600 + int(m.group(2)) * 10 + int(m.group(3))
        generation = previous + (tenths - previous) % 60000
    elif key.startswith("Barva"):
        assert re.fullmatch(r"[0-9a-f]{6}", text), "%s=%r is no colour text" % (key, text)
        c = int(text[0:2], 16) + int(text[2:4], 16) * 256 + int(text[4:6], 16) * 65536
        generation = previous + (c - previous) % 0x1000000
    else:
        assert re.fullmatch(r"-?\d+", text), "%s=%r is no integer" % (key, text)
        generation = -int(text) if key == "OknoPoziceY" else int(text)
    assert value_text(key, generation) == text, (key, text, generation)
    return generation


def check_whole(path, previous):
    """Reads the file independently; gives the generation of each key in save order."""
    with open(path, "rb") as f:
        raw = f.read()
    assert raw.startswith(PREFIX + b"[Velorina]\r\n"), "the bytes before the section changed"
    assert raw.endswith(SUFFIX), "the bytes after the section changed (%d bytes)" % len(raw)
    section = raw[len(PREFIX) + len(b"[Velorina]\r\n"):len(raw) - len(SUFFIX)]
    lines = section.split(b"\r\n")
    assert lines[-1] == b"", "the section does not end with a line end"
    assert [l.split(b"=")[0].decode() for l in lines[:-1]] == FILE_ORDER, lines

    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    parser.read_string(raw.decode("latin-1"))
    assert parser["Klub"]["Nazev"] == "HC \x8edar nad S\xe1zavou", parser["Klub"]["Nazev"]
    assert len(parser["Vypln"]) == 1000
    velorina = parser["Velorina"]
    assert list(velorina.keys()) == FILE_ORDER, list(velorina.keys())
    generations = [None if k.endswith("PozpatkuAN") else generation_of(k, velorina[k], previous[i])
                   for i, k in enumerate(SAVE_ORDER)]
    # A flag lies between the times around it; its parity must fit a generation there.
    for i, k in enumerate(SAVE_ORDER):
        if generations[i] is None:
            newer, older = generations[i - 1], generations[i + 1]
            fitting = [g for g in (newer, newer - 1) if older <= g <= newer
                       and value_text(k, g) == velorina[k]]
            assert fitting, "%s=%r fits no generation from %d to %d" % (k, velorina[k], older, newer)
            generations[i] = fitting[0]
    # A generation writes the keys in save order, so a later key never holds a later one.
    assert all(a >= b for a, b in zip(generations, generations[1:])), generations
    # No key goes back to an older value.
    assert all(g >= p for g, p in zip(generations, previous)), (generations, previous)
    return generations


def test_kill_while_saving():
    assert HAMMER and os.path.exists(HAMMER), "VELORINA_INI_HAMMER does not name the writer: %r" % HAMMER
    folder = tempfile.mkdtemp(prefix="velorina-crash-")
    try:
        path = os.path.join(folder, "velorina.ini")
        with open(path, "wb") as f:
            f.write(seed(0))
        os.chmod(path, 0o640)
        generations = [0] * len(SAVE_ORDER)
        crash_seed = int(os.environ.get("CRASH_SEED", time.time_ns()))
        # Printed before the first kill, so that any failure can be replayed with CRASH_SEED.
        print("CRASH_SEED=%d" % crash_seed, flush=True)
        rng = random.Random(crash_seed)
        changed = mixed = 0
        start = time.monotonic()
        for _ in range(KILLS):
            writer = subprocess.Popen([HAMMER, path, str(generations[0] + 1)], stdout=subprocess.PIPE)
            assert writer.stdout.readline() == b"ready\n"
            time.sleep(rng.uniform(0, 0.05))
            writer.send_signal(signal.SIGKILL)
            writer.wait()
            writer.stdout.close()
            assert writer.returncode == -signal.SIGKILL, "the writer stopped by itself: %d" % writer.returncode
            now = check_whole(path, generations)
            changed += now != generations
            mixed += len(set(now)) > 1
            generations = now
            assert os.stat(path).st_mode & 0o777 == 0o640, oct(os.stat(path).st_mode)
        leftovers = sorted(set(os.listdir(folder)) - {"velorina.ini"})
        print("%d kills in %.1f s: %d changed the file, %d left a save half done; "
              "temporary files left by killed writes: %s; generation %d reached"
              % (KILLS, time.monotonic() - start, changed, mixed, leftovers or "none", generations[0]))
        assert changed > 0, "no kill came after a write: the writer never wrote"
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    failed = 0
    for test in [test_kill_while_saving]:
        try:
            test()
            print("PASS %s" % test.__name__, flush=True)
        except Exception:
            failed += 1
            print("FAIL %s" % test.__name__, flush=True)
            traceback.print_exc()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
