"""The processes a test starts, each ended by its PID at the end, and the work folder they write into."""
import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import weakref

from .waiting import SLOWNESS

PR_SET_PDEATHSIG = 1
_open = weakref.WeakSet()


def _end_with_the_harness():
    """In a started process before it runs: the kernel ends it when the harness ends, however it ends."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _close_all_and_exit(signal_number, _):
    """Told to end, the harness ends what it started and removes its work folders first. It exits at once:
    unittest would take an exception for a scenario's error and go on to the next."""
    for processes in list(_open):
        processes.close()
    sys.stdout.flush()
    os._exit(128 + signal_number)


if signal.getsignal(signal.SIGTERM) is signal.SIG_DFL:
    signal.signal(signal.SIGTERM, _close_all_and_exit)


class Processes:
    """Starts processes with a home and XDG folders in a work folder of its own, so that nothing they do
    reaches the user's; `close` ends those still running, by PID, and removes the folder."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="mostkran-e2e-")
        os.chmod(self.work, 0o700)
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        os.makedirs(os.path.join(self.work, "tmp"))
        self.environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/.config",
                                XDG_CACHE_HOME=f"{home}/.cache", XDG_DATA_HOME=f"{home}/.local/share",
                                XDG_STATE_HOME=f"{home}/.local/state", XDG_RUNTIME_DIR=runtime,
                                TMPDIR=os.path.join(self.work, "tmp"))
        self._started = []
        _open.add(self)

    def use_wine(self, prefix, **more):
        """Later processes run Windows programs in the Wine prefix given, quietly. Without TMPDIR: Wine 10
        (Debian 13) aborts at start, "free(): invalid pointer", wherever it is set."""
        self.environment.update(WINEPREFIX=prefix, WINEDEBUG="-all", **more)
        self.environment.pop("TMPDIR", None)

    def path(self, name):
        return os.path.join(self.work, name)

    def start(self, argv, log=None, extra_environment=None, **options):
        """A process in the background; its output goes to the named log in the work folder."""
        environment = dict(self.environment, **(extra_environment or {}))
        output = open(self.path(log or os.path.basename(argv[0]) + ".log"), "ab")
        process = subprocess.Popen(argv, env=environment, stdout=output, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, preexec_fn=_end_with_the_harness, **options)
        output.close()
        self._started.append(process)
        return process

    def start_and_read(self, argv, log, seconds=20):
        """A server that writes where it is reached, a line, to the descriptor in its argv ({fd}) once it is
        ready: the process, and that line. The line is read to its end before the pipe is closed: a server
        that writes it in parts and finds the pipe closed ends (Xvfb: "Cannot write display number")."""
        readable, writable = os.pipe()
        process = self.start([part.format(fd=writable) for part in argv], log=log, pass_fds=[writable])
        os.close(writable)
        said = b""
        deadline = time.monotonic() + seconds * SLOWNESS
        while not said.endswith(b"\n"):
            ready, _, _ = select.select([readable], [], [], max(0, deadline - time.monotonic()))
            part = os.read(readable, 4096) if ready else b""
            if not part:
                break
            said += part
        os.close(readable)
        if not said.endswith(b"\n"):
            raise RuntimeError(f"{argv[0]} did not start: " + self.log(log))
        return process, said.decode().strip()

    def run(self, argv, extra_environment=None, timeout=120, **options):
        """A command to its end; its completed process, output and errors as text."""
        environment = dict(self.environment, **(extra_environment or {}))
        return subprocess.run(argv, env=environment, capture_output=True, text=True, timeout=timeout, **options)

    def run_ok(self, argv, timeout=600, **options):
        """A command that must succeed: its output, or a failure with what it said."""
        result = self.run(argv, timeout=timeout, **options)
        if result.returncode != 0:
            raise AssertionError(f"{' '.join(argv)} ended with {result.returncode}:\n{result.stdout}{result.stderr}")
        return result.stdout + result.stderr

    def log(self, name):
        try:
            with open(self.path(name), encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def stop(self, process, seconds=10):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(seconds)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def close(self):
        _open.discard(self)
        for process in reversed(self._started):
            self.stop(process)
        self._started = []
        shutil.rmtree(self.work, ignore_errors=True)
