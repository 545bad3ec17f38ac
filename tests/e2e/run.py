#!/usr/bin/env python3
"""Runs one group of scenarios on the real program, each from a fresh program, and reports each scenario on
a line of its own, with what it expected and what it saw where it failed. Exit status: 0 when every
scenario passed, 77 when every one was skipped, 1 otherwise.

Usage: run.py GROUP [--program PATH] [--window-manager openbox] [...] [Class.test_name ...]
  tests/e2e/run.py program --program build/dev/app/mostkran --window-manager openbox
Set E2E_WATCH=1 to see it: the scenarios then use the display they are started on instead of a fresh
Xvfb (run them in a desktop session, or under `Xephyr :5 &` with DISPLAY=:5)."""
import os
import sys
import unittest

sys.dont_write_bytecode = True  # nothing of the harness written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import settings  # noqa: E402


class Result(unittest.TextTestResult):
    """Adds to a failure what the scenario's programs said."""

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self._add_diagnostics(test, self.failures)

    def addError(self, test, err):
        super().addError(test, err)
        self._add_diagnostics(test, self.errors)

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is not None:
            self._add_diagnostics(test, self.failures if issubclass(err[0], test.failureException) else self.errors)

    @staticmethod
    def _add_diagnostics(test, entries):
        diagnostics = getattr(test, "diagnostics", None)
        said = diagnostics() if diagnostics else ""
        if said and entries:
            test_case, text = entries[-1]
            entries[-1] = (test_case, text + "\n" + said)


def main():
    settings.options = settings.parser.parse_intermixed_args()
    if settings.options.group in settings.PROGRAM_GROUPS and not settings.options.program:
        settings.parser.error(f"the group {settings.options.group} starts the program: name it with --program PATH")
    loader = unittest.defaultTestLoader
    module = "test_" + settings.options.group
    suite = (loader.loadTestsFromNames([f"{module}.{name}" for name in settings.options.tests])
             if settings.options.tests else loader.loadTestsFromName(module))
    result = unittest.TextTestRunner(verbosity=2, resultclass=Result, stream=sys.stdout).run(suite)
    if result.wasSuccessful() and result.skipped and len(result.skipped) == result.testsRun:
        return 77
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
