#!/usr/bin/env python3
"""Photographs the real program for the README. Usage: photograph.py PROGRAM PICTURE"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.picture import photograph  # noqa: E402
from harness.processes import Processes  # noqa: E402

processes = Processes()
try:
    photograph(processes, os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
finally:
    processes.close()
print(sys.argv[2])
