#!/usr/bin/python3
"""The manual page passes mandoc -T lint and groff -ww without a word.

Usage: check_manual_page.py PAGE
"""

import subprocess
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    page = sys.argv[1]
    failed = False
    for command in (["mandoc", "-T", "lint", "-W", "warning", page],
                    ["groff", "-ww", "-z", "-man", page]):
        run = subprocess.run(command, capture_output=True, text=True)
        if run.returncode != 0 or run.stdout or run.stderr:
            print(f"{' '.join(command)}: status {run.returncode}\n{run.stdout}{run.stderr}")
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
