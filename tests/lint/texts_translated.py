#!/usr/bin/env python3
"""Fails when a Czech text can reach the screen without the translation layer: a C++ string
literal with a Czech letter in src/ that is not the source text of tr(), translate(),
translatedIn() or QT_TRANSLATE_NOOP, and fails when the English catalogue has a message
that is unfinished or no longer in the code.

Usage: texts_translated.py SOURCE_DIR"""

import os
import re
import sys
import xml.etree.ElementTree as ET

CZECH = re.compile("[ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž]")
# What may stand before a source text: the call's name and, where it takes one, its context.
TRANSLATING = re.compile(
    r"(?:\btr|\bQT_TR_NOOP|\bQT_TR_N_NOOP)\s*\(\s*$"
    r"|(?:\btranslate|\bQT_TRANSLATE_NOOP|\bQT_TRANSLATE_N_NOOP|\btranslatedIn\s*\([^();]*?,)"
    r"\s*\(?\s*\"[^\"]*\"\s*,\s*$")
# Literals that are data, not texts for people, each with why.
KEPT = {
    # Journals written before the side's word was a word of the language hold it as a name.
    ("src/board/journal.cpp", "DOMÁCÍ"), ("src/board/journal.cpp", "HOSTÉ"),
    # A language's own name, the same in every language.
    ("src/settings/language.cpp", "čeština"),
}


def literals(code):
    """(offset, text) of every string literal outside comments; raw strings included."""
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "'" :
            j = i + 1
            while j < n and code[j] != "'":
                j += 2 if code[j] == "\\" else 1
            i = j + 1
        elif c == "R" and code.startswith('R"', i) and not (code[i - 1].isalnum() or code[i - 1] == "_"):
            delimiter = code[i + 2:code.find("(", i)]
            end = code.find(")" + delimiter + '"', i)
            yield i, code[code.find("(", i) + 1:end]
            i = end + len(delimiter) + 2
        elif c == '"':
            j = i + 1
            while j < n and code[j] != '"':
                j += 2 if code[j] == "\\" else 1
            yield i, code[i + 1:j]
            i = j + 1
        else:
            i += 1


def start_of_concatenation(code, offset):
    """Where the run of adjacent literals that ends with the one at `offset` begins."""
    before = code[:offset].rstrip()
    while before.endswith('"'):
        j = len(before) - 2
        while j >= 0 and not (before[j] == '"' and before[j - 1] != "\\"):
            j -= 1
        prefix = before[:j].rstrip()
        before = prefix
    return before


def untranslated(source):
    found = []
    for folder, _, files in os.walk(os.path.join(source, "src")):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source)
            code = open(path, encoding="utf-8").read()
            for offset, text in literals(code):
                if not CZECH.search(text) or (relative, text) in KEPT:
                    continue
                before = start_of_concatenation(code, offset)
                # u"..." and QStringLiteral("...") wrap a literal; neither translates it.
                if TRANSLATING.search(before[-300:]):
                    continue
                line = code.count("\n", 0, offset) + 1
                found.append("%s:%d: \"%s\"" % (relative, line, text[:60]))
    return found


def unfinished(source):
    path = os.path.join(source, "translations", "velorina_en.ts")
    found = []
    for context in ET.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            kind = message.find("translation").get("type")
            if kind in ("unfinished", "obsolete", "vanished"):
                found.append("%s: %s (%s)" % (context.find("name").text,
                                              message.find("source").text.splitlines()[0], kind))
    return found


def main():
    source = sys.argv[1]
    problems = untranslated(source)
    if problems:
        print("Czech texts outside the translation layer (tr(), translate(), QT_TRANSLATE_NOOP):")
        print("\n".join(problems))
    missing = unfinished(source)
    if missing:
        print("English messages unfinished or gone from the code "
              "(cmake --build BUILD --target update_translations, then translate):")
        print("\n".join(missing))
    return 1 if problems or missing else 0


if __name__ == "__main__":
    sys.exit(main())
