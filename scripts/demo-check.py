#!/usr/bin/python3
"""Starts Verinum.exe on the current X display and checks a number in it as a user would:
real keys typed into the number field, Enter, then the field and the verdict read back from
the window. Prints what the window says, saves a screenshot, and ends the program.
Fails, saying why, when the number did not arrive whole or the verdict is not the expected.

Usage: demo-check.py EXE PROBE NUMBER EXPECTED-VERDICT SCREENSHOT.png
"""

import os
import pathlib
import shutil
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import verinum_e2e as e2e  # noqa: E402  (the end-to-end tests' driver of the real program)


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    exe, probe, number, expected, screenshot = sys.argv[1:]
    steps = tempfile.mkdtemp()
    os.environ.update(VERINUM_EXE=exe, E2E_PROBE=probe, E2E_ARTIFACTS=steps)
    session = e2e.Session("demo")
    failed = True
    try:
        session.start()
        session.type(number)
        session.wait_text("the number typed into the field", e2e.IDC_NUMBER, number)
        session.key("Return")
        session.wait_text("the verdict after Enter", e2e.IDC_RESULT, expected)
        session.save("verdict", session.settled(e2e.MAIN, "verdict"))
        print(f"The window says: number \"{session.text(e2e.IDC_NUMBER)}\", "
              f"verdict \"{session.text(e2e.IDC_RESULT)}\"")
        failed = False
    except e2e.Failure as failure:
        print(f"demo-check: {failure}", file=sys.stderr)
        session.save_failure()
    finally:
        try:
            session.close(failed)
        except e2e.Failure as failure:
            print(f"demo-check: {failure}", file=sys.stderr)
            failed = True
        pictures = sorted(pathlib.Path(steps).glob("demo-*.png"))
        if pictures:
            shutil.copyfile(pictures[-1], screenshot)
        shutil.rmtree(steps)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
