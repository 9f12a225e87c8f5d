#!/usr/bin/python3
"""verinum-check as Linux users install it, run from where it landed, and its manual page
found by man there.

Usage: check_install.py prefix BUILD_TREE   cmake --install of the tree into a scratch prefix
       check_install.py deb DEB_SCRIPT      the package built twice by scripts/deb.sh, in two
                                            trees of different folders; both the same bytes,
                                            then unpacked into a scratch root
"""

import glob
import os
import subprocess
import sys
import tempfile


def fail(message):
    sys.exit(f"check_install: {message}")


def check_installed(program, man_folder):
    """The tool runs from the scratch folder, and man finds its page there."""
    run = subprocess.run([program, "4000-0000-0000-0002"], capture_output=True, timeout=20)
    if (run.returncode, run.stdout) != (0, b"Valid VISA Card\n"):
        fail(f"{program}: status {run.returncode}, {run.stdout!r} {run.stderr!r}")
    run = subprocess.run([program, "--redact"], input=b"qty 2 4111111111111111\n",
                         capture_output=True, timeout=20)
    if (run.returncode, run.stdout) != (0, b"qty 2 411111******1111\n"):
        fail(f"{program} --redact: status {run.returncode}, {run.stdout!r} {run.stderr!r}")

    found = subprocess.run(["man", "-M", man_folder, "-w", "verinum-check"],
                           capture_output=True, text=True, timeout=20)
    if found.returncode != 0 or not found.stdout.startswith(man_folder + "/man1/"):
        fail(f"man -M {man_folder} -w verinum-check: {found.stdout!r} {found.stderr!r}")
    env = dict(os.environ, MANPATH=man_folder, MANWIDTH="80", MANPAGER="cat", PAGER="cat")
    shown = subprocess.run(["man", "verinum-check"], capture_output=True, text=True, env=env,
                           timeout=20)
    for words in ("verinum-check - check payment-card numbers", "--redact", "REDACTION",
                  "EXIT STATUS", "SIGPIPE", "EXAMPLES"):
        if words not in shown.stdout:
            fail(f"man with MANPATH={man_folder} shows no {words!r}: {shown.stderr!r}")
    print(f"check_install: {program} runs, and man finds {found.stdout.strip()}")


def check_prefix(tree, scratch):
    prefix = os.path.join(scratch, ".local")
    subprocess.run(["cmake", "--install", tree, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL, timeout=60)
    check_installed(os.path.join(prefix, "bin", "verinum-check"),
                    os.path.join(prefix, "share", "man"))


def check_deb(script, scratch):
    packages = []
    for folder in ("one", "another/folder"):
        output = os.path.join(scratch, folder, "out")
        subprocess.run([script, os.path.join(scratch, folder, "tree"), output], check=True,
                       stdout=subprocess.DEVNULL, timeout=500)
        packages.extend(glob.glob(os.path.join(output, "verinum-check_*_amd64.deb")))
    if len(packages) != 2:
        fail(f"expected one package from each build, found {packages}")
    with open(packages[0], "rb") as one, open(packages[1], "rb") as other:
        if one.read() != other.read():
            fail(f"{packages[0]} and {packages[1]} differ")
    fields = subprocess.run(["dpkg-deb", "-f", packages[0], "Package", "Architecture"],
                            capture_output=True, text=True, check=True).stdout
    if fields != "Package: verinum-check\nArchitecture: amd64\n":
        fail(f"control fields: {fields!r}")
    root = os.path.join(scratch, "root")
    subprocess.run(["dpkg-deb", "-x", packages[0], root], check=True)
    check_installed(os.path.join(root, "usr", "bin", "verinum-check"),
                    os.path.join(root, "usr", "share", "man"))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("prefix", "deb"):
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as scratch:
        if sys.argv[1] == "prefix":
            check_prefix(sys.argv[2], scratch)
        else:
            check_deb(sys.argv[2], scratch)


if __name__ == "__main__":
    main()
