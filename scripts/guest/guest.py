#!/usr/bin/python3
"""The emulated x86 machine that runs the i686 build's tests. This host cannot execute 32-bit
code, so a Debian guest with 32-bit Wine runs them under qemu's software emulation.

  guest.py image                      make sure the machine's disk is built and cached
  guest.py start --session DIR [--owner PID]
                                      boot a machine for one test run, which the process
                                      PID (by default the caller) owns; returns once it is
                                      ready
  guest.py run --session DIR CMD...   run one command in it, as if here (ctest's emulator)
  guest.py stop --session DIR         end it, if this run owns it or its owner has ended

The disk is built once per machine into a cache outside the clone (VERINUM_GUEST_CACHE, by
default /var/cache/verinum-guest), keyed by a hash of everything that defines it. Test runs
boot it with a throw-away overlay, so that they never change it.
"""

import contextlib
import fcntl
import hashlib
import json
import os
import pathlib
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
IMAGE_DEFINITION = sorted((HERE / "image").iterdir()) + [ROOT / "scripts" / "wine-prefix.sh"]
CACHE = pathlib.Path(os.environ.get("VERINUM_GUEST_CACHE", "/var/cache/verinum-guest"))
IMAGE_FILES = ("vmlinuz", "initrd.img", "rootfs.img")
BUILD_TIMEOUT = 40 * 60  # seconds: debootstrap alone takes minutes on a slow mirror
PREPARE_TIMEOUT = 20 * 60
BOOT_TIMEOUT = 10 * 60
DEFAULT_JOB_TIMEOUT = 20 * 60
# A job that prints nothing for this long hangs, and is ended then rather than at its own
# limit, which under emulation and load is minutes: every test reports as it goes, and
# stays silent for some thirty seconds at most with both cores busy.
SILENCE_LIMIT = 90
# Jobs that run at once, each in a slot of its own (agent.sh): one for each processor.
SLOTS = 2
# Forwarded into the machine: what the tests themselves read. The rest of the host's
# environment (DISPLAY, WINEPREFIX, PATH) means nothing there.
FORWARDED_PREFIXES = ("VERINUM_", "E2E_", "GTEST_")


class Failure(Exception):
    pass


class Ended(Exception):
    """The run that wanted the machine has ended: nobody is left to tell."""


def say(text):
    print(f"test machine: {text}", file=sys.stderr, flush=True)


def tail(path, lines=60):
    try:
        return "\n".join(path.read_text(errors="replace").splitlines()[-lines:])
    except FileNotFoundError:
        return "(none)"


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    # A process that has ended but is not yet reaped is a zombie, not a running machine.
    try:
        return pathlib.Path(f"/proc/{pid}/stat").read_text().split(")")[-1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def started_at(pid):
    """When a process started, in clock ticks since boot: with its id, what names it even
    after the id has been given to another process."""
    try:
        return int(pathlib.Path(f"/proc/{pid}/stat").read_text().split(")")[-1].split()[19])
    except (FileNotFoundError, ValueError, IndexError):
        return None


class Owner:
    """The process whose run a machine belongs to: the machine ends when it ends."""

    def __init__(self, pid, started):
        self.pid, self.started = pid, started

    @classmethod
    def of(cls, pid):
        return cls(pid, started_at(pid))

    @classmethod
    def read(cls, session):
        try:
            pid, started = (session / "owner").read_text().split()
            return cls(int(pid), int(started))
        except (FileNotFoundError, ValueError):
            return None

    def write(self, session):
        (session / "owner").write_text(f"{self.pid} {self.started}")

    def alive(self):
        return self.started is not None and alive(self.pid) and started_at(self.pid) == self.started


# Signals that end a run: held while a machine is started and recorded, so that none is
# started and then forgotten.
ENDING_SIGNALS = {signal.SIGINT, signal.SIGTERM, signal.SIGHUP}


@contextlib.contextmanager
def signals_held():
    before = signal.pthread_sigmask(signal.SIG_BLOCK, ENDING_SIGNALS)
    try:
        yield
    finally:
        signal.pthread_sigmask(signal.SIG_SETMASK, before)


def release_signals():
    signal.pthread_sigmask(signal.SIG_UNBLOCK, ENDING_SIGNALS)


def run_to_end(command, timeout, **options):
    """subprocess.run for a command that starts others: at its timeout, or if this process is
    ended meanwhile, the command's whole process group ends, not only its first process."""
    process = subprocess.Popen(command, start_new_session=True, **options)
    try:
        return process.wait(timeout)
    except BaseException:
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGTERM)
        process.wait()
        raise


# ---- the cached disk -------------------------------------------------------------------

def image_key():
    digest = hashlib.sha256()
    for path in IMAGE_DEFINITION:
        digest.update(path.name.encode() + b"\0" + path.read_bytes() + b"\0")
    return digest.hexdigest()[:16]


def fingerprint(folder):
    """Size and modification time of each file: what a half-written or altered file changes."""
    prints = {}
    for name in IMAGE_FILES:
        stat = (folder / name).stat()
        prints[name] = [stat.st_size, stat.st_mtime_ns]
    return prints


def image_is_complete(folder):
    try:
        stamp = json.loads((folder / "complete").read_text())
        return stamp == {"key": folder.name, "files": fingerprint(folder)}
    except (FileNotFoundError, ValueError):
        return False


def ensure_image():
    """The folder of a complete disk for the current definition; builds it when missing."""
    folder = CACHE / image_key()
    if image_is_complete(folder):
        return folder
    if os.geteuid() != 0:
        # Building needs root (debootstrap, chroot); the rest of the run does not.
        subprocess.run(["sudo", sys.executable, __file__, "image"], check=True)
        return folder
    CACHE.mkdir(parents=True, exist_ok=True)
    with open(CACHE / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not image_is_complete(folder):
            build_image(folder)
    return folder


def build_image(folder):
    started = time.monotonic()
    # Only one definition is kept: older disks and any half-built one go.
    for old in CACHE.iterdir():
        if old.is_dir():
            shutil.rmtree(old)
    folder.mkdir()
    log = folder / "build.log"
    say(f"building the disk into {folder} (log: {log})")
    with open(log, "w") as out:
        status = run_to_end([HERE / "image" / "build.sh", folder], stdout=out,
                            stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=BUILD_TIMEOUT)
    if status != 0:
        steps = [line for line in log.read_text(errors="replace").splitlines()
                 if line.startswith("step: ")]
        step = steps[-1][len("step: "):] if steps else "start"
        raise Failure(f"building the disk failed in step '{step}'; log: {log}\n{tail(log, 30)}")
    say(f"disk built in {time.monotonic() - started:.0f} s; first boot configures it")
    prepare(folder)
    (folder / "complete").write_text(json.dumps({"key": folder.name,
                                                 "files": fingerprint(folder)}))
    say(f"disk ready in {time.monotonic() - started:.0f} s")


def prepare(folder):
    """The first boot, on the writable disk: finishes the packages, makes the Wine prefix."""
    session = folder / "prepare"
    jobs = session / "jobs"
    jobs.mkdir(parents=True)
    shutil.copy(HERE / "image" / "prepare.sh", jobs / "boot.sh")
    shutil.copy(ROOT / "scripts" / "wine-prefix.sh", jobs / "wine-prefix.sh")
    deadline = time.monotonic() + PREPARE_TIMEOUT
    pid = None
    try:
        with signals_held():
            pid = boot(folder, session, snapshot=False)
        while alive(pid) and time.monotonic() < deadline:
            time.sleep(1)
        hung = alive(pid)
    finally:
        if pid:
            end(pid)
    if hung:
        raise Failure(f"the first boot did not end within {PREPARE_TIMEOUT} s; console:\n"
                      + tail(session / "console.log"))
    if not (jobs / "prepared").exists():
        raise Failure("the first boot failed (step 'first boot'); console:\n"
                      + tail(session / "console.log"))
    shutil.rmtree(session)


# ---- one machine -----------------------------------------------------------------------

def job_line(session, slot):
    """The socket of a slot's serial port, the line on which the host names each job and the
    machine answers when it has ended, so that neither side polls the other. Kept short, as
    a socket's path must be, whatever the build folder's."""
    digest = hashlib.sha256(str(session).encode()).hexdigest()[:16]
    return pathlib.Path(tempfile.gettempdir()) / f"verinum-guest-{digest}-{slot}.sock"


def boot(image, session, snapshot, shared=()):
    """Starts qemu in the background; returns its process id. `shared` holds (tag, folder)
    pairs that the machine mounts."""
    kernel_line = "root=/dev/vda rw console=ttyS0 init=/sbin/verinum-init panic=-1 quiet"
    command = [
        "qemu-system-x86_64",
        # No KVM here: software emulation. SMAP must be off, or qemu 7.2's emulation takes the
        # stack reads of a 32-bit iret for kernel reads and the guest kills 32-bit programs.
        "-accel", "tcg,thread=multi", "-cpu", "max,smap=off", "-smp", "2", "-m", "3072",
        "-kernel", str(image / "vmlinuz"), "-initrd", str(image / "initrd.img"),
        "-append", kernel_line, "-no-reboot", "-nic", "none", "-display", "none",
        "-monitor", "none", "-serial", f"file:{session / 'console.log'}",
        "-drive", f"file={image / 'rootfs.img'},format=raw,if=virtio,"
                  f"snapshot={'on' if snapshot else 'off'}",
        "-virtfs", f"local,path={session / 'jobs'},mount_tag=jobs,security_model=none",
        "-daemonize", "-pidfile", str(session / "qemu.pid"),
    ]
    for tag, folder in shared:
        command += ["-virtfs", f"local,path={folder},mount_tag={tag},security_model=none"]
    for slot in range(SLOTS if snapshot else 0):
        line = job_line(session, slot)
        line.unlink(missing_ok=True)
        command += ["-chardev", f"socket,id=slot{slot},path={line},server=on,wait=off",
                    "-serial", f"chardev:slot{slot}"]
    subprocess.run(command, check=True, stdin=subprocess.DEVNULL, preexec_fn=release_signals)
    return int((session / "qemu.pid").read_text())


def end(pid):
    """Ends a machine by its process id: asked first, then forced."""
    for sig, grace in ((signal.SIGTERM, 10), (signal.SIGKILL, 10)):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + grace
        while alive(pid) and time.monotonic() < deadline:
            time.sleep(0.1)


def running_pid(session):
    try:
        pid = int((session / "qemu.pid").read_text())
    except (FileNotFoundError, ValueError):
        return None
    return pid if alive(pid) and pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().startswith(
        b"qemu-system") else None


def watch(pid, owner):
    """Ends the machine if the test run that owns it ends without stopping it (ctest killed,
    interrupted), so that no machine outlives its run."""
    if os.fork() != 0:
        return
    os.setsid()
    if os.fork() != 0:
        os._exit(0)
    release_signals()
    # Nothing of its starter's stays open here: not its output, which ctest waits on, nor
    # its locks.
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    os.closerange(3, os.sysconf("SC_OPEN_MAX"))
    # Woken at once when the machine ends, so that it does not outlive the machine either.
    try:
        machine = os.pidfd_open(pid)
    except ProcessLookupError:
        os._exit(0)
    while not select.select([machine], [], [], 1)[0]:
        if not owner.alive():
            end(pid)
            break
    os._exit(0)


def ancestors():
    """The ids of this process's parent, its parent's parent, and so on."""
    pids = []
    pid = os.getppid()
    while pid > 1:
        pids.append(pid)
        try:
            pid = int(pathlib.Path(f"/proc/{pid}/stat").read_text().split(")")[-1].split()[1])
        except (FileNotFoundError, ValueError, IndexError):
            break
    return pids


def belongs_here(owner):
    """Whether a machine with this owner belongs to the run this process is part of."""
    return owner is not None and owner.alive() and owner.pid in ancestors()


@contextlib.contextmanager
def session_lock(session):
    """One start or stop at a time for a session. A record lock, which the machine's watcher,
    forked meanwhile, does not inherit."""
    with open(f"{session}.lock", "w") as lock:
        fcntl.lockf(lock, fcntl.LOCK_EX)
        yield


def start(session, owner):
    """Boots a machine for the session, or takes the one that the run this process belongs
    to booted ahead (make test boots it while the code compiles): a machine of the session
    whose owner is one of this process's ancestors. A machine whose owner has ended is stale
    and is ended; one that another live run owns (two test runs in one folder) is waited
    for, as the session's paths and job lines are one machine's."""
    session.parent.mkdir(parents=True, exist_ok=True)
    waiting = False
    while True:
        # The one that comes second finds the machine that the first booted, ready.
        with session_lock(session):
            running = running_pid(session)
            current = Owner.read(session)
            ours = belongs_here(current)
            if running and ours and (session / "jobs" / "ready").exists():
                say("ready: booted ahead for this run")
                return
            if not running or ours or not (current and current.alive()):
                if running:
                    end(running)
                boot_for(session, owner)
                return
        if not waiting:
            say(f"another test run in this folder (process {current.pid}) uses the machine; "
                "waiting for it to end")
            waiting = True
        time.sleep(1)


def boot_for(session, owner):
    image = ensure_image()
    # A run that has ended meanwhile (a compile error, Ctrl+C) gets no machine.
    if not owner.alive():
        raise Ended
    shutil.rmtree(session, ignore_errors=True)
    jobs = session / "jobs"
    (jobs / "queue").mkdir(parents=True)
    # The project, and the build tree that the session belongs to when it lies elsewhere,
    # each at its own path, so that every path a test names means the same file there.
    shared = [("src", ROOT)]
    build = session.parent
    if not build.is_relative_to(ROOT):
        shared.append(("build", build))
    (jobs / "mounts").write_text("".join(f"{tag} {folder}\n" for tag, folder in shared))
    shutil.copy(HERE / "agent.sh", jobs / "boot.sh")
    started = time.monotonic()
    deadline = started + BOOT_TIMEOUT
    pid = None
    try:
        # A signal held meanwhile arrives as the block ends, when the machine is known.
        with signals_held():
            pid = boot(image, session, snapshot=True, shared=shared)
            owner.write(session)
            watch(pid, owner)
        while not (jobs / "ready").exists():
            if not alive(pid) or time.monotonic() > deadline:
                raise Failure("did not become ready"
                              + (f" within {BOOT_TIMEOUT} s" if alive(pid) else "")
                              + "; console:\n" + tail(session / "console.log"))
            time.sleep(0.2)
    except BaseException:
        if pid:
            end(pid)
        raise
    say(f"ready in {time.monotonic() - started:.0f} s")


class JobLine:
    """The host's end of a slot's job line: one connection, one side at a time."""

    def __init__(self, session, slot):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(str(job_line(session, slot)))
        self.received = b""

    def close(self):
        self.socket.close()

    def send(self, line):
        self.socket.sendall(line.encode() + b"\n")

    def wait_for(self, line, pid, deadline):
        """True once the machine wrote this line; False when the machine stopped or the
        deadline passed. A line left by an earlier job's client, which gave up on it, is
        passed over."""
        while time.monotonic() < deadline and alive(pid):
            self.socket.settimeout(max(0.1, min(1.0, deadline - time.monotonic())))
            try:
                data = self.socket.recv(4096)
            except socket.timeout:
                continue
            if not data:
                return False
            self.received += data
            *lines, self.received = self.received.split(b"\n")
            if line.encode() in lines:
                return True
        return False


def stop(session):
    """Ends the session's machine at once: its disk is a throw-away overlay, and every job's
    results reached the host before the job reported its end. Only this run's machine, or a
    stale one: another run's goes on."""
    with session_lock(session):
        pid = running_pid(session)
        owner = Owner.read(session)
        if pid and (not owner or not owner.alive() or belongs_here(owner)):
            end(pid)


@contextlib.contextmanager
def free_slot(session):
    """A slot that no other job of this session uses, held until the job has ended. A job
    waits here, without a limit of its own, for as long as the others before it run: each of
    those has its own limit."""
    locks = []
    try:
        while True:
            for slot in range(SLOTS):
                lock = open(session / f"slot{slot}.lock", "w")
                try:
                    fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                except BlockingIOError:
                    lock.close()
                    continue
                locks.append(lock)
                yield slot
                return
            time.sleep(0.2)
    finally:
        for lock in locks:
            lock.close()


def run(session, argv):
    pid = running_pid(session)
    if not pid:
        raise Failure(f"no machine is running for {session}; ctest boots one through the "
                      "fixture test i686_machine_start")
    if argv[0].lower().endswith(".exe"):
        argv = [str(ROOT / "scripts" / "wine-run"), *argv]
    timeout = int(os.environ.get("VERINUM_GUEST_TIMEOUT", DEFAULT_JOB_TIMEOUT))
    queue = session / "jobs" / "queue"
    name = f"{time.time_ns()}-{os.getpid()}"
    draft = queue / f"{name}.new"
    draft.mkdir()
    (draft / "argv").write_bytes(b"".join(arg.encode() + b"\0" for arg in argv))
    (draft / "env").write_bytes(b"".join(f"{key}={value}".encode() + b"\0"
                                         for key, value in os.environ.items()
                                         if key.startswith(FORWARDED_PREFIXES)))
    (draft / "cwd").write_text(os.getcwd())
    (draft / "timeout").write_text(str(timeout))
    (draft / "silence").write_text(str(SILENCE_LIMIT))
    if pathlib.Path("/dev/stdin").is_file():
        shutil.copyfile("/dev/stdin", draft / "stdin")
    job = queue / f"{name}.job"
    draft.rename(job)

    # Each slot runs one job at a time and ends it at its timeout; no answer some time after
    # that means the machine itself no longer answers. The time counts from when the job has
    # a slot: with more tests at once than slots (ctest -j4), a job waits its turn first.
    with free_slot(session) as slot:
        deadline = time.monotonic() + timeout + 30
        line = JobLine(session, slot)
        try:
            line.send(name)
            answered = line.wait_for(name, pid, deadline)
        finally:
            line.close()
    if not answered or not (job / "status").exists():
        output = "".join(f"\n--- {what} of {' '.join(argv)}:\n{tail(job / what)}"
                         for what in ("stdout", "stderr"))
        if alive(pid):
            end(pid)
        raise Failure(("stopped" if time.monotonic() <= deadline else "hangs")
                      + output + "\n--- console:\n" + tail(session / "console.log"))
    sys.stdout.buffer.write((job / "stdout").read_bytes())
    sys.stdout.flush()
    sys.stderr.buffer.write((job / "stderr").read_bytes())
    status = int((job / "status").read_text())
    silent = (job / "silent").exists()
    shutil.rmtree(job)
    if silent:
        say(f"'{' '.join(argv)}' printed nothing for {SILENCE_LIMIT} s: it hangs, and was ended")
        return 124
    if status == 124:
        say(f"'{' '.join(argv)}' did not end within {timeout} s and was ended")
    return status


def main(args):
    usage = __doc__.split("\n\n")[1]
    owner = Owner.of(os.getppid())
    if args[:1] == ["start"] and args[3:4] == ["--owner"] and len(args) == 5 and args[4].isdigit():
        owner = Owner.of(int(args[4]))
        args = args[:3]
    if args[:1] == ["image"] and len(args) == 1:
        action, session, command = "image", None, []
    elif len(args) >= 3 and args[0] in ("start", "stop", "run") and args[1] == "--session":
        action, session, command = args[0], pathlib.Path(args[2]).resolve(), args[3:]
    else:
        print(f"usage:\n{usage}", file=sys.stderr)
        return 2
    if (action == "run") != bool(command):
        print(f"usage:\n{usage}", file=sys.stderr)
        return 2
    # Ended by a signal, as by Ctrl+C: what this process started ends with it (the handlers
    # on the way out), quietly, with the status a shell gives.
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda number, _: sys.exit(128 + number))
    try:
        if action == "image":
            ensure_image()
        elif action == "start":
            start(session, owner)
        elif action == "stop":
            stop(session)
        else:
            return run(session, command)
        return 0
    except KeyboardInterrupt:
        return 128 + signal.SIGINT
    except Ended:
        return 1
    except (Failure, subprocess.SubprocessError) as failure:
        say(str(failure))
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
