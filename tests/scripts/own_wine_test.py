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
        self.detached = []
        self.addCleanup(self.end_detached)

    def end_detached(self):
        for pid in self.detached:
            if alive(pid):
                os.kill(pid, signal.SIGKILL)

    def copies(self):
        return sorted(self.build.glob("wine-run.*/"))

    def server_of(self, copy):
        pid = int((copy / "prefix" / ".stand-in-server").read_text())
        self.detached.append(pid)
        return pid

    def own_wine(self, *command, **options):
        """A run in a process group of its own, as a terminal or make starts one."""
        return subprocess.Popen([OWN_WINE, *command], env=self.env, process_group=0,
                                **options)

    def running(self, first="", **options):
        """A run whose command, after the shell commands `first`, waits until its input ends,
        once its server is up."""
        run = self.own_wine("sh", "-c", first + "touch $WINEPREFIX/.running && exec cat",
                            stdin=subprocess.PIPE, **options)
        wait_until("the run's command starts",
                   lambda: any((copy / "prefix" / ".running").exists() for copy in self.copies()))
        return run

    def killed_while_running(self, first=""):
        """A run killed with kill -9 while its command runs: its copy and its server's id."""
        run = self.running(first)
        [copy] = self.copies()
        server = self.server_of(copy)
        os.killpg(run.pid, signal.SIGKILL)
        run.wait(LIMIT)
        run.stdin.close()
        self.assertTrue(alive(server), "the stand-in server ended with the killed run")
        return copy, server

    def test_status_is_the_commands(self):
        for status in (0, 3):
            with self.subTest(status=status):
                run = self.own_wine("sh", "-c", f"exit {status}")
                self.assertEqual(run.wait(LIMIT), status)
                self.assertEqual(self.copies(), [])

    def test_a_killed_runs_copy_and_server_go_with_the_next_run(self):
        for first in ("", "setsid sleep infinity </dev/null >/dev/null 2>&1 & "
                          "echo $! >$WINEPREFIX/.left && "):
            # A process that the command started and that lives on apart from the run holds
            # nothing of the run's, not the lock of its copy.
            with self.subTest(command_left_a_process=bool(first)):
                copy, server = self.killed_while_running(first)
                if first:
                    left = int((copy / "prefix" / ".left").read_text())
                    self.detached.append(left)
                    self.assertTrue(alive(left), "the process the command left ended with the run")
                self.assertEqual(self.own_wine("true").wait(LIMIT), 0)
                self.assertEqual(self.copies(), [])
                self.assertFalse(alive(server), "the killed run's server outlived its copy")

    def test_a_killed_runs_server_holds_none_of_the_callers_pipes(self):
        # As in make test | tee log: the pipe ends with the killed run, though its server lives
        # on until the next run.
        run = self.running(stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        [copy] = self.copies()
        server = self.server_of(copy)
        os.killpg(run.pid, signal.SIGKILL)
        run.communicate(timeout=LIMIT)
        self.assertTrue(alive(server), "the stand-in server ended with the killed run")

    def test_a_server_that_ignores_being_asked_to_end_is_ended_by_the_next_run(self):
        self.env["STAND_IN_SERVER_DEAF"] = "1"
        copy, server = self.killed_while_running()
        del self.env["STAND_IN_SERVER_DEAF"]
        sweep = self.own_wine("true", stderr=subprocess.PIPE, text=True)
        _, errors = sweep.communicate(timeout=LIMIT)
        self.assertEqual(sweep.returncode, 0, errors)
        self.assertIn(f"the Wine server of {copy}/prefix (process {server}) did not end", errors)
        self.assertEqual(self.copies(), [])
        wait_until("the server that ignored -k ends", lambda: not alive(server))

    def test_the_template_is_copied_once_its_server_has_written_it_out(self):
        # As after a change to the template's registry, whose server still runs and writes
        # the registry out as it ends.
        template = pathlib.Path(self.env["WINEPREFIX"])
        subprocess.run(["wineserver", "-p"], env=self.env, check=True, timeout=LIMIT)
        self.detached.append(int((template / ".stand-in-server").read_text()))
        run = self.own_wine("sh", "-c", "cat $WINEPREFIX/system.reg", stdout=subprocess.PIPE,
                            text=True)
        wait_until("the run waits for the template's server or copies the template",
                   lambda: (template / ".stand-in-waited-for").exists()
                   or any((copy / "prefix" / "system.reg").exists() for copy in self.copies()))
        subprocess.run(["wineserver", "-k"], env=self.env, check=True, timeout=LIMIT)
        registry, _ = run.communicate(timeout=LIMIT)
        self.assertEqual(run.returncode, 0)
        self.assertIn("saved by the server as it ended", registry)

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
