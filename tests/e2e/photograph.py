#!/usr/bin/env python3
"""Photographs the real program for the README. Usage: photograph.py PROGRAM [PICTURE]: the picture of this
machine's Qt by default (the README's, or a test fixture)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.picture import photograph, picture_of_this_qt  # noqa: E402
from harness.processes import Processes  # noqa: E402

picture = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else picture_of_this_qt()
processes = Processes()
try:
    photograph(processes, os.path.abspath(sys.argv[1]), picture)
finally:
    processes.close()
print(picture)
