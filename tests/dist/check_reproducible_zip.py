#!/usr/bin/python3
"""Checks the zip writer that make dist uses: the same files, whatever their modification
times, permissions and the order they were made in, and whatever the folder and time zone,
give the same bytes; every entry has the given time, fixed permissions, and comes in the
order given.

Usage: check_reproducible_zip.py WRITER   (WRITER: scripts/reproducible-zip.py)
"""

import os
import subprocess
import sys
import tempfile
import time
import zipfile

EPOCH = 1700000000  # 2023-11-14 22:13:20 UTC; even, as zip times count two seconds
FILES = [("Verinum.exe", b"MZ\x90\x00" + bytes(range(256)) * 64), ("ReadMe.txt", b"Verinum\r\n")]

# Two ways the same files may come to be: made in another order, at other times, with other
# permissions, in another folder, zipped under another time zone.
MAKINGS = [
    {"order": [0, 1], "mtimes": [1234567890, 1600000001], "mode": 0o644, "zone": "UTC"},
    {"order": [1, 0], "mtimes": [1650000003, 1111111111], "mode": 0o755, "zone": "Pacific/Auckland"},
]


def make_zip(writer, folder, making):
    paths = [os.path.join(folder, name) for name, _ in FILES]
    for index in making["order"]:
        with open(paths[index], "wb") as file:
            file.write(FILES[index][1])
        os.chmod(paths[index], making["mode"])
        os.utime(paths[index], (making["mtimes"][index], making["mtimes"][index]))
    target = os.path.join(folder, "out.zip")
    environment = dict(os.environ, TZ=making["zone"])
    subprocess.run([sys.executable, writer, target, str(EPOCH)] + paths, check=True,
                   env=environment, cwd=folder)
    with open(target, "rb") as file:
        return target, file.read()


def problems_of(target):
    problems = []
    with zipfile.ZipFile(target) as archive:
        entries = archive.infolist()
        names = [entry.filename for entry in entries]
        if names != [name for name, _ in FILES]:
            problems.append(f"entries {names}, not in the order given")
        contents = dict(FILES)
        for entry in entries:
            name = entry.filename
            if entry.date_time != time.gmtime(EPOCH)[:6]:
                problems.append(f"{name}: time {entry.date_time}, not the epoch's")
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
    zips = []
    for making in MAKINGS:
        with tempfile.TemporaryDirectory(prefix="verinum-zip-") as folder:
            target, data = make_zip(writer, folder, making)
            zips.append(data)
            problems = problems_of(target)
        for problem in problems:
            print(f"FAIL ({making['zone']}): {problem}", file=sys.stderr)
        if problems:
            sys.exit(1)
    if zips[0] != zips[1]:
        print("FAIL: the same files gave two different zips", file=sys.stderr)
        sys.exit(1)
    print(f"{len(zips)} makings of the same files, one zip of {len(zips[0])} bytes")


if __name__ == "__main__":
    main()
