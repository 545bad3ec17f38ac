"""Whole-process start-up under X: from starting a program to its first frame on the screen, that is,
until the window is mapped and the cabin button's caption is drawn. Runs each program ROUNDS times in
turns (A B A B ...) and prints the medians, their spread, and the ratio: the median of the ratios of
each pair of neighbouring runs, so that a load on the machine that comes and goes weighs on both.

Usage: startup.py ROUNDS PROGRAM FLOOR   (on a fresh X server of its own, with no window manager)"""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness.processes import Processes  # noqa: E402
from harness.xserver import XServer  # noqa: E402

CAPTION = (20, 460, 110, 15)  # a part of the cabin button's caption, the same in both windows


def first_frame(program, connection):
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    start = time.perf_counter()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
    try:
        window = None
        while window is None:
            event = connection.next_event()
            if event.type == X.MapNotify and event.event == root:
                window = event.window
        while True:
            image = window.get_image(*CAPTION, X.ZPixmap, 0xFFFFFFFF)
            if min(image.data[1::4]) < 0x60:  # a dark pixel of text (the green channel)
                return time.perf_counter() - start
            time.sleep(0.0005)
    finally:
        root.change_attributes(event_mask=0)
        process.terminate()
        process.wait()


def main(rounds, ours, floor):
    connection = display.Display(environment["DISPLAY"])
    times = {ours: [], floor: []}
    for _ in range(int(rounds)):
        for program in (ours, floor):
            times[program].append(first_frame(program, connection) * 1000)
    medians = {p: statistics.median(t) for p, t in times.items()}
    for label, program in (("program", ours), ("bare Qt, 13 widgets", floor)):
        t = times[program]
        print(f"  {label:22} {medians[program]:7.1f} ms  (spread {min(t):.1f} to {max(t):.1f} ms)")
    ratios = [a / b for a, b in zip(times[ours], times[floor])]
    print(f"  {'ratio':22} {statistics.median(ratios):7.2f}  (spread {min(ratios):.2f} to {max(ratios):.2f})")


processes = Processes()
try:
    environment = dict(processes.environment, QT_QPA_PLATFORM="xcb", DISPLAY=XServer(processes).display)
    main(*sys.argv[1:])
finally:
    processes.close()
