#!/usr/bin/env python3
"""Fails when the project's version is written out anywhere but in project() of the top
CMakeLists.txt: everything else takes it from the build.

Usage: version_written_once.py SOURCE_DIR VERSION"""

import os
import sys

source, version = sys.argv[1], sys.argv[2]
# Folders that are not sources: version control, and any build folder (it has a cache).
skipped = {".git"}
found = []
for folder, subfolders, files in os.walk(source):
    subfolders[:] = [name for name in subfolders if name not in skipped
                     and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt"))]
    for name in files:
        path = os.path.join(folder, name)
        try:
            with open(path, "rb") as f:
                lines = f.read().split(b"\n")
        except OSError:
            continue
        for number, line in enumerate(lines, 1):
            if version.encode() in line:
                found.append("%s:%d: %s" % (os.path.relpath(path, source), number,
                                            line.decode("utf-8", "replace").strip()))

# The one place: project() in the top CMakeLists.txt.
extra = [line for line in found
         if not (line.startswith("CMakeLists.txt:") and "project(Velorina VERSION %s " % version in line)]
if len(found) != 1 or extra:
    print("the version %s should be written once, in project(); found:" % version)
    print("\n".join(found) or "  nowhere")
    sys.exit(1)
print("version %s written once: %s" % (version, found[0]))
