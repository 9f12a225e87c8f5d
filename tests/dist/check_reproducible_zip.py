#!/usr/bin/python3
"""Checks the zip writer that make dist uses: the same files, whatever their modification
times, permissions and the order they were made in, and whatever the folder and time zone,
give the same bytes; every entry is deflated, has the given time (1980's first second for a
time before zip's first), fixed permissions, and comes in the order given.

Usage: check_reproducible_zip.py WRITER   (WRITER: scripts/reproducible-zip.py)
"""

import os
import subprocess
import sys
import tempfile
import time
import zipfile

EPOCH = 1700000000  # 2023-11-14 22:13:20 UTC; even, as zip times count two seconds
# Zip times begin with 1980: a time before it, as a build from a very old commit may give,
# dates the entries at that beginning.
EPOCH_BEFORE_ZIP = 86400 * 365  # 1971-01-01
ZIP_BEGINNING = (1980, 1, 1, 0, 0, 0)
FILES = [("Verinum.exe", b"MZ\x90\x00" + bytes(range(256)) * 64), ("ReadMe.txt", b"Verinum\r\n")]

# Two ways the same files may come to be: made in another order, at other times, with other
# permissions, in another folder, zipped under another time zone.
MAKINGS = [
    {"order": [0, 1], "mtimes": [1234567890, 1600000001], "mode": 0o644, "zone": "UTC"},
    {"order": [1, 0], "mtimes": [1650000003, 1111111111], "mode": 0o755, "zone": "Pacific/Auckland"},
]


def fail(problem):
    print(f"FAIL: {problem}", file=sys.stderr)
    sys.exit(1)


def checked_zip(writer, making, epoch, stamp):
    """The zip of the files made this way, zipped at epoch, once its entries are checked."""
    with tempfile.TemporaryDirectory(prefix="verinum-zip-") as folder:
        paths = [os.path.join(folder, name) for name, _ in FILES]
        for index in making["order"]:
            with open(paths[index], "wb") as file:
                file.write(FILES[index][1])
            os.chmod(paths[index], making["mode"])
            os.utime(paths[index], (making["mtimes"][index], making["mtimes"][index]))
        target = os.path.join(folder, "out.zip")
        environment = dict(os.environ, TZ=making["zone"])
        if subprocess.run([sys.executable, writer, target, str(epoch)] + paths,
                          env=environment, cwd=folder).returncode != 0:
            fail(f"the writer failed at epoch {epoch} ({making['zone']})")
        problems = problems_of(target, stamp)
        if problems:
            fail(f"{'; '.join(problems)} ({making['zone']}, epoch {epoch})")
        with open(target, "rb") as file:
            return file.read()


def problems_of(target, stamp):
    problems = []
    with zipfile.ZipFile(target) as archive:
        entries = archive.infolist()
        names = [entry.filename for entry in entries]
        if names != [name for name, _ in FILES]:
            problems.append(f"entries {names}, not in the order given")
        contents = dict(FILES)
        for entry in entries:
            name = entry.filename
            if entry.compress_type != zipfile.ZIP_DEFLATED:
                problems.append(f"{name}: compression {entry.compress_type}, not deflated")
            if entry.date_time != stamp:
                problems.append(f"{name}: time {entry.date_time}, not {stamp}")
            if entry.external_attr >> 16 != 0o100644:
                problems.append(f"{name}: mode {oct(entry.external_attr >> 16)}, not 0o100644")
            if entry.extra:
                problems.append(f"{name}: extra fields {entry.extra!r}")
            if archive.read(entry) != contents.get(name):
                problems.append(f"{name}: content differs")
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    writer = os.path.abspath(sys.argv[1])
    zips = [checked_zip(writer, making, EPOCH, time.gmtime(EPOCH)[:6]) for making in MAKINGS]
    if zips[0] != zips[1]:
        fail("the same files gave two different zips")
    checked_zip(writer, MAKINGS[0], EPOCH_BEFORE_ZIP, ZIP_BEGINNING)
    print(f"{len(zips)} makings of the same files, one zip of {len(zips[0])} bytes")


if __name__ == "__main__":
    main()
