"""Reads a match's exports with the tools its users would: Python's csv module for the CSV,
poppler's pdftotext, pdfinfo and pdftoppm for the PDF, and checks what they must hold."""

import csv
import os
import re
import subprocess

HOME_RGB = (0x15, 0x65, 0xc0)
GUEST_RGB = (0xd3, 0x2f, 0x2f)
HEADER = ["Datum a čas", "Část", "Čas hry", "Událost", "Tým", "Hodnota", "Předchozí", "Oprava",
          "Trest", "Hráč", "Délka", "Text"]


def read_csv(path):
    """The rows as dictionaries by the header; the file must begin with UTF-8's mark and
    end every line with CRLF."""
    with open(path, "rb") as f:
        raw = f.read()
    assert raw.startswith(b"\xef\xbb\xbf"), raw[:10]
    assert raw.endswith(b"\r\n")
    assert b"\n" not in raw.replace(b"\r\n", b""), "a bare line feed"
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f, strict=True))
    assert rows[0] == HEADER, rows[0]
    for row in rows:
        assert len(row) == len(HEADER), row
    return [dict(zip(HEADER, row)) for row in rows[1:]]


def pdf_text(path):
    out = subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], check=True,
                         capture_output=True, timeout=60).stdout.decode("utf-8")
    # An entry wrapped in its column reads as one line.
    return re.sub(r"\s+", " ", out)


def pdf_pages(path):
    """(pages, width and height in points)."""
    out = subprocess.run(["pdfinfo", path], check=True, capture_output=True,
                         timeout=60).stdout.decode("utf-8")
    pages = int(re.search(r"^Pages:\s+(\d+)", out, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", out, re.M)
    return pages, (float(size.group(1)), float(size.group(2)))


def check_pdf(path, teams, final, goals, absent=()):
    """The PDF is one A4 page whose text holds the teams, the final score and every goal's
    line (its time with it), and none of `absent`."""
    pages, (width, height) = pdf_pages(path)
    assert pages == 1, pages
    assert abs(width - 595.3) < 1 and abs(height - 841.9) < 1, (width, height)
    text = pdf_text(path)
    for team in teams:
        assert team in text, (team, text)
    # The big score's blanks are too narrow for pdftotext to read as blanks.
    home, guest = final.split(" : ")
    assert re.search(r"(^|\s)%s ?: ?%s(\s|$)" % (home, guest), text), (final, text)
    for goal in goals:
        assert goal in text, (goal, text)
    for gone in absent:
        assert gone not in text, (gone, text)
    return text


def render_png(pdf, png_base, dpi=100):
    subprocess.run(["pdftoppm", "-png", "-r", str(dpi), "-singlefile", pdf, png_base],
                   check=True, timeout=60)
    return png_base + ".png"


def read_png(path):
    """(width, height, rows of RGB bytes), through ImageMagick's 8-bit PPM."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True, timeout=60).stdout
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
    width, height = int(m.group(1)), int(m.group(2))
    data = ppm[m.end():]
    return width, height, [data[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def _near(pixel, rgb, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, rgb))


def check_chart_colours(png):
    """Both teams' lines are on the page as lines across the chart: each colour covers more
    than half the page's width (the legend's swatches are short) in the page's upper half,
    where the chart is."""
    width, height, rows = read_png(png)
    found = {}
    for name, rgb in (("home", HOME_RGB), ("guest", GUEST_RGB)):
        xs, ys = [], []
        for y in range(height // 6, height * 3 // 5):
            row = rows[y]
            for x in range(0, width, 2):
                if _near(row[3 * x:3 * x + 3], rgb):
                    xs.append(x)
                    ys.append(y)
        assert len(xs) > 100, (name, len(xs))
        assert max(xs) - min(xs) > width // 2, (name, min(xs), max(xs))
        found[name] = (min(ys), max(ys))
    return found


def artifacts(name):
    folder = os.path.join(os.environ.get("VELORINA_ARTIFACTS", "/tmp"), name)
    os.makedirs(folder, exist_ok=True)
    return folder
