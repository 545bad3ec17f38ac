#!/usr/bin/env python3
"""Start-up in a browser: from asking headless Chromium for the page to the first frame that shows the cabin
button's caption, each time in a fresh browser (nothing cached), the page served from 127.0.0.1. Runs the
program's page and the floor's in turns ROUNDS times and prints the medians, their spread and the median of
the ratios of neighbouring runs; then what each page weighs.

Usage: startup_web.py ROUNDS PAGE FLOOR   (the folders of the two pages: build/web/page, build/web/bench/floor)
The floor's page is built when asked for: cmake --build --preset web --target qt_floor"""
import base64
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness.browser import Browser, PageServer  # noqa: E402
from harness.page_console import Page  # noqa: E402
from harness.processes import Processes  # noqa: E402

CAPTION = (20, 460, 110, 15)  # a part of the cabin button's caption, in the window's client area


def caption_drawn(browser, clip):
    png = base64.b64decode(browser.cdp("Page.captureScreenshot", clip=clip)["data"])
    green = subprocess.run(["convert", "png:-", "-channel", "G", "-separate", "-depth", "8", "gray:-"],
                           input=png, capture_output=True, check=True).stdout
    return min(green) < 0x60  # a dark pixel of text


def first_frame(processes, url, clip):
    browser = Browser(processes)
    try:
        start = time.perf_counter()
        browser.open(url)
        while not caption_drawn(browser, clip):
            pass
        return time.perf_counter() - start
    finally:
        browser.close()


def origin_of(processes, url):
    browser = Browser(processes)
    try:
        browser.open(url)
        return Page(browser).origin
    finally:
        browser.close()


def weight(folder, name):
    return {kind: os.path.getsize(os.path.join(folder, f"{name}.{kind}")) for kind in ("wasm", "js")}


def main(rounds, page, floor):
    processes = Processes()
    servers = [PageServer(page), PageServer(floor)]
    try:
        ours, bare = servers[0].url + "index.html", servers[1].url + "qt_floor.html"
        ox, oy = origin_of(processes, ours)
        if origin_of(processes, bare) != (ox, oy):
            raise SystemExit("the two windows stand in different places")
        left, top, width, height = CAPTION
        clip = {"x": ox + left, "y": oy + top, "width": width, "height": height, "scale": 1}
        times = {ours: [], bare: []}
        for _ in range(int(rounds)):
            for url in (ours, bare):
                times[url].append(first_frame(processes, url, clip) * 1000)
        for label, url in (("program", ours), ("bare Qt, 13 widgets", bare)):
            t = times[url]
            print(f"  {label:22} {statistics.median(t):7.0f} ms  (spread {min(t):.0f} to {max(t):.0f} ms)")
        ratios = [a / b for a, b in zip(times[ours], times[bare])]
        print(f"  {'ratio':22} {statistics.median(ratios):7.2f}  (spread {min(ratios):.2f} to {max(ratios):.2f})")
        sizes = weight(page, "mostkran"), weight(floor, "qt_floor")
        for kind in ("wasm", "js"):
            print(f"  {kind:5} {sizes[0][kind]:>10,} bytes against {sizes[1][kind]:>10,}: "
                  f"{sizes[0][kind] / sizes[1][kind]:.3f}")
    finally:
        for server in servers:
            server.close()
        processes.close()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
