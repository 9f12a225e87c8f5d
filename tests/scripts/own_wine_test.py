#!/usr/bin/python3
"""How scripts/with-own-wine.sh ends, whatever ends it: the prefix copy and the Wine server
it makes for a run go with the run, and those of a run that was killed go with the next
run. With stand-ins for Wine's server and for wine, and a small template prefix, in place of
the real ones, whose copy alone takes seconds.

Usage: own_wine_test.py   (with VERINUM_SOURCE_DIR, the project's folder)"""

import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = pathlib.Path(os.environ["VERINUM_SOURCE_DIR"])
OWN_WINE = ROOT / "scripts" / "with-own-wine.sh"
STAND_INS = pathlib.Path(__file__).resolve().parent / "stand-ins"
# Seconds: what any one step here may take with both cores busy, many times its usual time.
LIMIT = 30


def wait_until(what, condition):
    deadline = time.monotonic() + LIMIT
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {LIMIT} s")
        time.sleep(0.05)


def alive(pid):
    try:
        state = pathlib.Path(f"/proc/{pid}/stat").read_text().split(")")[-1].split()[0]
    except FileNotFoundError:
        return False
    return state != "Z"


class OwnWineEnds(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.build = pathlib.Path(scratch.name)
        template = self.build / "wineprefix"
        (template / "drive_c" / "windows" / "Fonts").mkdir(parents=True)
        for made in ("system.reg", ".steady-caret"):
            (template / made).touch()
        self.env = dict(os.environ, PATH=f"{STAND_INS}:{os.environ['PATH']}",
                        WINEPREFIX=str(template))
        self.servers = []
        self.addCleanup(self.end_servers)

    def end_servers(self):
        for pid in self.servers:
            if alive(pid):
                os.kill(pid, signal.SIGKILL)

    def copies(self):
        return sorted(self.build.glob("wine-run.*/"))

    def server_of(self, copy):
        pid = int((copy / "prefix" / ".stand-in-server").read_text())
        self.servers.append(pid)
        return pid

    def own_wine(self, *command, **options):
        """A run in a process group of its own, as a terminal or make starts one."""
        return subprocess.Popen([OWN_WINE, *command], env=self.env, process_group=0,
                                **options)

    def running(self):
        """A run whose command waits until its input ends, once its server is up."""
        run = self.own_wine("sh", "-c", "touch $WINEPREFIX/.running && exec cat",
                            stdin=subprocess.PIPE)
        wait_until("the run's command starts",
                   lambda: any((copy / "prefix" / ".running").exists() for copy in self.copies()))
        return run

    def test_status_is_the_commands(self):
        for status in (0, 3):
            with self.subTest(status=status):
                run = self.own_wine("sh", "-c", f"exit {status}")
                self.assertEqual(run.wait(LIMIT), status)
                self.assertEqual(self.copies(), [])

    def test_a_killed_runs_copy_and_server_go_with_the_next_run(self):
        run = self.running()
        [copy] = self.copies()
        server = self.server_of(copy)
        os.killpg(run.pid, signal.SIGKILL)
        run.wait(LIMIT)
        run.stdin.close()
        self.assertTrue(alive(server), "the stand-in server ended with the killed run")
        self.assertEqual(self.own_wine("true").wait(LIMIT), 0)
        self.assertEqual(self.copies(), [])
        self.assertFalse(alive(server), "the killed run's server outlived its copy")

    def test_a_copy_half_made_by_a_killed_run_goes_with_the_next_run(self):
        held = self.build / "copy"
        self.env["STAND_IN_CP_HELD"] = str(held)
        run = self.own_wine("true")
        wait_until("the copy starts", pathlib.Path(f"{held}.started").exists)
        os.killpg(run.pid, signal.SIGKILL)
        run.wait(LIMIT)
        self.assertEqual(len(self.copies()), 1)
        del self.env["STAND_IN_CP_HELD"]
        self.assertEqual(self.own_wine("true").wait(LIMIT), 0)
        self.assertEqual(self.copies(), [])

    def test_a_live_runs_copy_and_server_stay(self):
        run = self.running()
        [copy] = self.copies()
        server = self.server_of(copy)
        self.assertEqual(self.own_wine("true").wait(LIMIT), 0)
        self.assertEqual(self.copies(), [copy])
        self.assertTrue(alive(server), "another run ended a live run's server")
        run.communicate(b"", timeout=LIMIT)
        self.assertEqual(run.returncode, 0)
        self.assertEqual(self.copies(), [])
        self.assertFalse(alive(server), "the run's server outlived it")

    def test_ended_during_the_copy_leaves_no_copy(self):
        held = self.build / "copy"
        self.env["STAND_IN_CP_HELD"] = str(held)
        run = self.own_wine("true")
        wait_until("the copy starts", pathlib.Path(f"{held}.started").exists)
        run.terminate()
        # The copy goes on after the signal, as a real one of 700 MB would; the run ends only
        # after it, and then removes it whole.
        pathlib.Path(f"{held}.go").touch()
        self.assertEqual(run.wait(LIMIT), 128 + signal.SIGTERM)
        self.assertTrue(pathlib.Path(f"{held}.done").exists(), "the run ended before its copy")
        self.assertEqual(self.copies(), [])


if __name__ == "__main__":
    unittest.main()
