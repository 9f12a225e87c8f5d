#!/usr/bin/python3
"""Runs make run's headless check (scripts/demo-check.py) on the current X display as make
run does, on a program that passes and on one that fails, and checks what it answers: its
exit status, what it says, the screenshot it leaves, and that the program no longer runs.

Usage: check_demo_check.py CASE   (a name in CASES; the programs are named by VERINUM_EXE,
E2E_UNCLOSABLE, and the probe by E2E_PROBE)
"""

import os
import pathlib
import subprocess
import sys
import tempfile

import verinum_e2e as e2e

DEMO_CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "demo-check.py"
NUMBER = "4000-0000-0000-0002"
# The program checked, the verdict demo-check is told to expect, what it must answer (its exit
# status and a line of what it prints), and how many of the driver's step limits it may take.
CASES = {
    # The real program, as make run checks it.
    "verdict": ("VERINUM_EXE", "Valid VISA Card", 0,
                f'The window says: number "{NUMBER}", verdict "Valid VISA Card"', 3),
    # A stand-in that shows the number as its verdict but does not end after Alt+F4: one step
    # limit goes to waiting for its end.
    "unclosed": ("E2E_UNCLOSABLE", NUMBER, 1, "demo-check: Alt+F4 did not end the program", 6),
}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    program, verdict, status, says, steps = CASES[sys.argv[1]]
    problems = []
    with tempfile.TemporaryDirectory(prefix="verinum-demo-check-") as folder:
        screenshot = pathlib.Path(folder) / "verinum.png"
        # Into a file, not a pipe, which a program left running would keep open.
        output = pathlib.Path(folder) / "output"
        with open(output, "w") as file:
            limit = steps * e2e.TIMEOUT
            try:
                returncode = subprocess.run(
                    [sys.executable, DEMO_CHECK, os.environ[program], os.environ["E2E_PROBE"],
                     NUMBER, verdict, screenshot],
                    stdout=file, stderr=subprocess.STDOUT, timeout=limit).returncode
            except subprocess.TimeoutExpired:
                returncode = f"none, still running after {limit} s"
        printed = output.read_text()
        print(printed, end="")
        if returncode != status:
            problems.append(f"exit status {returncode}, not {status}")
        if says not in printed.splitlines():
            problems.append(f"no line {says!r}")
        if not screenshot.exists() or screenshot.read_bytes()[:8] != b"\x89PNG\r\n\x1a\n":
            problems.append("no PNG screenshot")
    probe = e2e.Probe()
    try:
        e2e.wait_for("the program has ended", lambda: probe.ask(f"shown {e2e.MAIN}"), "0")
    except e2e.Failure as failure:
        problems.append(str(failure))
    finally:
        probe.close()
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
