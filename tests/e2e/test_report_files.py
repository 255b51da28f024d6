"""A match's exports as their users read them: the CSV through Python's csv module, the PDF
through poppler (its text, its one A4 page, its picture with the chart in both teams'
colours), and the printable page in Chromium."""

import csv
import os
import shutil
import subprocess
import tempfile

import harness
import report_checks

SAMPLE = os.environ.get("VELORINA_REPORT_SAMPLE", "")
HOME = 'HC Škoda Plzeň, "B"'
GUEST = "Ďáblové Čížkovice"
BASE = '2026-03-14 HC Škoda Plzeň, _B_ - Ďáblové Čížkovice'
# The goals that stand, with the score after each; 17:20.1 was taken back.
GOALS = ["1. část 15:12.3 · 1 : 0 · " + HOME,
         "1. část 10:45.6 · 1 : 1 · " + GUEST,
         "2. část 09:09.9 · 1 : 2 · " + GUEST,
         "2. část 03:33.3 · 2 : 2 · " + HOME,
         "2. část 01:01.0 · 3 : 2 · " + HOME]


def write_sample(*names, base=BASE, lang=None):
    folder = tempfile.mkdtemp(prefix="velorina-report-")
    css = os.path.join(harness.SOURCE_DIR, "resources", "web", "report.css")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    language = ["--lang", lang] if lang else []
    done = subprocess.run([SAMPLE] + language + [folder, css] + list(names), env=env,
                          capture_output=True, timeout=120)
    assert done.returncode == 0, done.stderr
    written = done.stdout.decode("utf-8").splitlines()
    assert written == [os.path.join(folder, base + ".csv"), os.path.join(folder, base + ".pdf"),
                       os.path.join(folder, "report.html")], written
    return folder, written


def test_every_czech_letter_reaches_the_pdf_text():
    upper, lower = "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "áčďéěíňóřšťúůýž"
    folder, (_, pdf_path, _) = write_sample(upper, lower,
                                            base="2026-03-14 %s - %s" % (upper, lower))
    try:
        report_checks.check_pdf(pdf_path, [upper, lower], "3 : 2",
                                [g.replace(HOME, upper).replace(GUEST, lower) for g in GOALS])
    finally:
        shutil.rmtree(folder)


def test_csv_reads_back():
    folder, (csv_path, _, _) = write_sample()
    try:
        rows = report_checks.read_csv(csv_path)
        assert len(rows) == 22, len(rows)
        assert [r["Tým"] for r in rows[:2]] == [HOME, GUEST]
        assert rows[1]["Text"] == GUEST and rows[1]["Událost"] == "jméno týmu"
        goal = rows[3]
        assert (goal["Datum a čas"], goal["Část"], goal["Čas hry"], goal["Událost"], goal["Tým"],
                goal["Hodnota"], goal["Předchozí"], goal["Oprava"]) == (
            "2026-03-14T18:04:47+01:00", "1", "15:12.3", "skóre", HOME, "1", "0", ""), goal
        taken_back = rows[14]
        assert (taken_back["Čas hry"], taken_back["Hodnota"], taken_back["Předchozí"],
                taken_back["Oprava"]) == ("17:05.0", "1", "2", "ano"), taken_back
        penalty = rows[4]
        assert (penalty["Událost"], penalty["Tým"], penalty["Trest"], penalty["Hráč"],
                penalty["Délka"]) == ("trest", GUEST, "1", "7", "02:00"), penalty
        assert [r["Čas hry"] for r in rows if r["Událost"] == "skóre"] == [
            "15:12.3", "10:45.6", "17:20.1", "17:05.0", "09:09.9", "03:33.3", "01:01.0"]
    finally:
        shutil.rmtree(folder)


def test_pdf_holds_the_match_and_its_chart():
    folder, (_, pdf_path, _) = write_sample()
    try:
        text = report_checks.check_pdf(pdf_path, [HOME, GUEST], "3 : 2", GOALS,
                                       absent=["17:20.1"])
        for words in ("Protokol zápasu", "14. 3. 2026", "1. část 1 : 1", "2. část 2 : 1",
                      "Tresty", "č. 7 · 02:00", "ukončen 2. část 05:10.0", "Timeouty",
                      "1. část 08:30.0 · " + HOME, "Počítadlo trestů"):
            assert words in text, (words, text)
        png = report_checks.render_png(pdf_path, os.path.join(report_checks.artifacts("report"),
                                                              "sample-report"))
        home_rows, guest_rows = report_checks.check_chart_colours(png).values()
        # The chart is one figure: both lines in the same band of the page.
        assert abs(home_rows[0] - guest_rows[0]) < 200 and abs(home_rows[1] - guest_rows[1]) < 200
    finally:
        shutil.rmtree(folder)


def test_english_report_reads_as_english():
    folder, (csv_path, pdf_path, page_path) = write_sample(lang="en")
    try:
        goals = [g.replace("1. část", "Period 1").replace("2. část", "Period 2") for g in GOALS]
        text = report_checks.check_pdf(pdf_path, [HOME, GUEST], "3 : 2", goals,
                                       absent=["17:20.1"])
        for words in ("Match report", "14 March 2026", "Period 1 1 : 1", "Period 2 2 : 1",
                      "Goals", "Penalties", "#7 · 02:00", "ended early, Period 2 05:10.0",
                      "Timeouts", "Penalty count", "game minutes"):
            assert words in text, (words, text)
        for czech in ("část", "Protokol", "Góly", "ukončen", "Počítadlo"):
            assert czech not in text, (czech, text)
        with open(csv_path, newline="", encoding="utf-8-sig") as f:
            rows = list(csv.reader(f, strict=True))
        assert rows[0] == ["Date and time", "Period", "Game clock", "Event", "Team", "Value",
                           "Previous", "Correction", "Penalty", "Player", "Length", "Text"], rows[0]
        assert rows[4][3] == "score" and rows[5][3] == "penalty", (rows[4], rows[5])
        with open(page_path, encoding="utf-8") as f:
            page = f.read()
        assert '<html lang="en">' in page and "<h2>Goals</h2>" in page, page[:400]
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    harness.main([test_csv_reads_back, test_pdf_holds_the_match_and_its_chart,
                  test_every_czech_letter_reaches_the_pdf_text, test_english_report_reads_as_english])
