#!/usr/bin/python3
"""How the test machine ends with the run it belongs to, whatever ends that run: guest.py and
scripts/guest/ahead.sh (what make test and make test-i686 use) with a stand-in for qemu, which
"boots" at once, in place of the emulated machine, which takes minutes.

Usage: machine_ends_test.py   (with VERINUM_SOURCE_DIR, the project's folder)"""

import importlib.util
import json
import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = pathlib.Path(os.environ["VERINUM_SOURCE_DIR"])
GUEST = ROOT / "scripts" / "guest" / "guest.py"
AHEAD = ROOT / "scripts" / "guest" / "ahead.sh"
STAND_INS = pathlib.Path(__file__).resolve().parent / "stand-ins"
# Seconds: what any one step here may take with both cores busy, many times its usual time.
LIMIT = 30


def load_guest():
    spec = importlib.util.spec_from_file_location("guest", GUEST)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def commands_of_group(group):
    """The arguments of each process of a process group."""
    for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
        try:
            if int(stat.read_text().split(")")[-1].split()[2]) == group:
                yield (stat.parent / "cmdline").read_bytes().split(b"\0")
        except (FileNotFoundError, ProcessLookupError, ValueError):
            continue


def wait_until(what, condition):
    deadline = time.monotonic() + LIMIT
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {LIMIT} s")
        time.sleep(0.05)


class WithStandIn(unittest.TestCase):
    """A session folder, a cached disk and the stand-in for qemu on the PATH."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.addCleanup(self.scratch.cleanup)
        folder = pathlib.Path(self.scratch.name)
        self.session = folder / "build" / "test-machine"
        self.env = dict(os.environ, PATH=f"{STAND_INS}:{os.environ['PATH']}",
                        VERINUM_GUEST_CACHE=str(folder / "cache"))
        # A cached disk, as complete as guest.py checks: the stand-in does not read it.
        guest = load_guest()
        disk = folder / "cache" / guest.image_key()
        disk.mkdir(parents=True)
        for name in guest.IMAGE_FILES:
            (disk / name).touch()
        (disk / "complete").write_text(json.dumps({"key": disk.name,
                                                   "files": guest.fingerprint(disk)}))
        self.guest = guest
        self.addCleanup(self.end_every_machine)
        self.machines = []

    def end_every_machine(self):
        for pid in self.machines:
            self.guest.end(pid)

    def owner(self):
        process = subprocess.Popen(["sleep", "infinity"])
        self.addCleanup(process.wait)
        self.addCleanup(process.kill)
        return process

    def guest_py(self, *args, **options):
        return subprocess.Popen([GUEST, *args], env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, **options)

    def machine(self):
        """The session's running machine's process id, once there is one."""
        pid = self.guest.running_pid(self.session)
        if pid and pid not in self.machines:
            self.machines.append(pid)
        return pid

    def start(self, owner):
        start = self.guest_py("start", "--session", str(self.session), "--owner", str(owner.pid))
        output, _ = start.communicate(timeout=LIMIT)
        self.assertEqual(start.returncode, 0, output)
        pid = self.machine()
        self.assertTrue(pid, output)
        return pid


class MachineEnds(WithStandIn):
    def test_the_machine_ends_with_its_owner(self):
        owner = self.owner()
        pid = self.start(owner)
        owner.kill()
        owner.wait()
        wait_until("the machine ends after its owner", lambda: not self.guest.alive(pid))

    def test_no_machine_boots_for_a_run_that_has_ended(self):
        owner = self.owner()
        owner.kill()
        owner.wait()
        start = self.guest_py("start", "--session", str(self.session), "--owner", str(owner.pid))
        output, _ = start.communicate(timeout=LIMIT)
        self.assertEqual((start.returncode, output), (1, ""))
        self.assertIsNone(self.machine())

    def test_a_start_ended_while_booting_ends_its_machine(self):
        owner = self.owner()
        self.env["FAKE_QEMU_NEVER_READY"] = "1"
        start = self.guest_py("start", "--session", str(self.session), "--owner", str(owner.pid))
        wait_until("the machine boots", self.machine)
        pid = self.machine()
        start.terminate()
        output, _ = start.communicate(timeout=LIMIT)
        self.assertEqual(start.returncode, 128 + signal.SIGTERM, output)
        self.assertFalse(self.guest.alive(pid), "the machine outlived the start that booted it")

    def test_a_second_run_waits_for_the_first_ones_machine(self):
        first, second = self.owner(), self.owner()
        pid = self.start(first)
        start = self.guest_py("start", "--session", str(self.session),
                              "--owner", str(second.pid))
        line = start.stdout.readline()
        self.assertIn("another test run in this folder", line)
        # Stopping from outside the first run leaves its machine alone.
        stop = subprocess.run([GUEST, "stop", "--session", str(self.session)], env=self.env,
                              timeout=LIMIT)
        self.assertEqual(stop.returncode, 0)
        self.assertTrue(self.guest.alive(pid), "another run's stop ended the first's machine")
        self.assertIsNone(start.poll(), "the second start did not wait")
        first.kill()
        first.wait()
        output, _ = start.communicate(timeout=LIMIT)
        self.assertEqual(start.returncode, 0, output)
        self.assertFalse(self.guest.alive(pid))
        self.assertNotIn(self.machine(), (None, pid))


# A shell run as make test's: boots the machine ahead, then (the body) ends one way or another.
RUN = f"""set -euo pipefail
source {AHEAD}
boot_ahead "$1"
"""


class AheadEnds(WithStandIn):
    def run_shell(self, body):
        """Starts the run in a process group of its own, as a terminal starts a command."""
        return subprocess.Popen(["bash", "-c", RUN + body, "run", str(self.session)],
                                env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, process_group=0)

    def assert_ended_clean(self, run, status):
        # communicate() returns once nothing holds the run's output: nothing of the run
        # prints after it has ended.
        output, _ = run.communicate(timeout=LIMIT)
        self.assertEqual(run.returncode, status, output)
        self.assertIsNone(self.guest.running_pid(self.session), output)
        for pid in self.machines:
            self.assertFalse(self.guest.alive(pid), output)
        return output

    def test_a_failure_ends_the_machine(self):
        # As a compile error under set -e: at once, while the machine may still be booting,
        # and once it is ready.
        for body in ("false\n", "booted_ahead\nfalse\n"):
            with self.subTest(body=body):
                self.assert_ended_clean(self.run_shell(body), 1)

    def test_ctrl_c_ends_the_run_and_its_machine(self):
        for never_ready in ("", "1"):
            with self.subTest(booting=bool(never_ready)):
                self.env["FAKE_QEMU_NEVER_READY"] = never_ready
                run = self.run_shell("sleep infinity\n")
                wait_until("the machine boots", self.machine)
                os.killpg(run.pid, signal.SIGINT)
                self.assert_ended_clean(run, 130)

    def test_a_second_ctrl_c_ends_the_run_as_cleanly_as_one(self):
        # The second comes while the stop that the first began runs: here while the stop
        # waits its turn for the session, held by the test; with the real machine the stop
        # takes long enough for a key pressed twice.
        run = self.run_shell("sleep infinity\n")
        wait_until("the machine boots", self.machine)
        with self.guest.session_lock(self.session):
            os.killpg(run.pid, signal.SIGINT)
            wait_until("the run stops its machine", lambda: any(
                args[1:3] == [str(GUEST).encode(), b"stop"] for args in commands_of_group(run.pid)))
            os.killpg(run.pid, signal.SIGINT)
        self.assert_ended_clean(run, 130)

    def test_the_end_of_the_run_ends_the_machine(self):
        output = self.assert_ended_clean(self.run_shell('booted_ahead\ncat "$1/qemu.pid"\n'), 0)
        pid = int(output.split()[-1])
        self.assertFalse(self.guest.alive(pid), output)


if __name__ == "__main__":
    unittest.main()
