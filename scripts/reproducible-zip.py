#!/usr/bin/python3
"""Writes a zip that depends only on the files' contents, names and order and on one time:
every entry gets that time (UTC, as SOURCE_DATE_EPOCH gives it), the same permissions and no
extra fields, so the same inputs give the same bytes on any machine, in any folder.

Usage: reproducible-zip.py ZIP EPOCH FILE...   (entries named by the files' base names)
"""

import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    target, epoch, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    # Zip times are local times without a zone, to two seconds, from 1980 on.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(target, "w") as archive:
        for path in files:
            entry = zipfile.ZipInfo(os.path.basename(path), date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3  # Unix, so that the permissions below mean what they say
            entry.external_attr = 0o100644 << 16  # a plain file, rw-r--r--
            with open(path, "rb") as file:
                archive.writestr(entry, file.read(), compresslevel=9)


if __name__ == "__main__":
    main()
