"""Waiting for a condition, always with a time limit, and failing with what was seen."""
import os
import time

# A busy machine keeps the program waiting: every limit stretches by this factor (E2E_SLOWNESS, 1 by default).
SLOWNESS = float(os.environ.get("E2E_SLOWNESS", "1"))


def eventually(read, accept=bool, seconds=15, what="the condition", shown=repr):
    """Reads until `accept` takes the value read, within the time; returns the value. Fails saying what was
    expected and what was read last."""
    deadline = time.monotonic() + seconds * SLOWNESS
    value = read()
    while not accept(value):
        if time.monotonic() > deadline:
            raise AssertionError(f"expected {what} within {seconds} s, saw {shown(value)}")
        time.sleep(0.05)
        value = read()
    return value


def stays(read, expected, seconds, what="it", shown=repr):
    """Reads for the whole time and fails at the first value other than the expected: for a change that must
    not come."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = read()
        if value != expected:
            raise AssertionError(f"expected {what} to stay {shown(expected)}, saw {shown(value)}")
        time.sleep(0.05)
