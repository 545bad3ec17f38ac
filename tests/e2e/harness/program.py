"""The program under test, started fresh for each scenario: the Linux binary, or the installed Windows one
under Wine."""
import os
import re
import time

CAPTION = "Мостовой кран(грузоподъёмность 10 т)"


class Program:
    """Started, with its window up; `stop` ends it by its PID."""

    def __init__(self, x, argv, extra_environment=None, cwd=None):
        self.x = x
        self.log = f"program-{len(x.processes._started)}.log"
        self.process = x.processes.start(argv, log=self.log, extra_environment=extra_environment, cwd=cwd)
        self.window = x.find_window("^" + re.escape(CAPTION) + "$")
        if self.window is None:
            raise AssertionError("the window did not appear; the program said: " + self.output())
        self.origin = x.client_geometry(self.window)[:2]

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def cpu_share(self, seconds):
        """The share of a core the program used over the next `seconds`, from its own account in /proc."""

        def used():
            with open(f"/proc/{self.pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

        before = used()
        time.sleep(seconds)
        return (used() - before) / seconds

    def output(self):
        return self.x.processes.log(self.log)

    def stop(self):
        self.x.processes.stop(self.process)
