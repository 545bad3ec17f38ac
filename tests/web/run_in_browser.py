#!/usr/bin/env python3
"""Runs a Qt Test program built for the browser in headless Chromium, as CTest runs any other: PROGRAM.js,
beside the page Qt made for it (PROGRAM.html) and PROGRAM.wasm, served from this machine alone. What the
program writes is written here as it comes. A page outlives its main(): the end is Qt Test's last line, and
the exit code Qt Test's own, the number of failures it counted; an abort or an error nothing caught is 1."""
import os
import re
import sys
import time

sys.dont_write_bytecode = True  # nothing of the harness written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness.browser import Browser, PageServer  # noqa: E402
from harness.processes import Processes  # noqa: E402

# Before the page's own scripts: what the program writes (emscripten's print and printErr write to the
# console) and any error that nothing caught, kept for us to read.
KEEP_WHAT_IS_SAID = """
window.__said = [];
for (const name of ["log", "info", "warn", "error"]) {
    const write = console[name].bind(console);
    console[name] = (...parts) => { window.__said.push(parts.join(" ")); write(...parts); };
}
window.addEventListener("error", event => window.__said.push("Uncaught: " + event.message));
window.addEventListener("unhandledrejection", event => window.__said.push("Uncaught: " + event.reason));
"""
TOTALS = re.compile(r"^Totals: \d+ passed, (\d+) failed")
FINISHED = re.compile(r"^\*{9} Finished testing of ")
BROKEN = re.compile(r"^(Uncaught: |Aborted\(|RuntimeError)")


def main(program):
    folder, name = os.path.split(os.path.abspath(program))
    processes = Processes()
    server = PageServer(folder)
    browser = None
    failures = None
    try:
        browser = Browser(processes, language="en-US")
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=KEEP_WHAT_IS_SAID)
        browser.open(server.url + name[:-len(".js")] + ".html")
        while True:
            for line in browser.script("return window.__said.splice(0)"):
                print(line, flush=True)
                if BROKEN.match(line):
                    return 1
                totals = TOTALS.match(line)
                if totals:
                    failures = int(totals.group(1))
                if failures is not None and FINISHED.match(line):
                    return min(failures, 127)
            time.sleep(0.1)
    finally:
        if browser:
            browser.close()
        server.close()
        processes.close()


if __name__ == "__main__":
    if len(sys.argv) != 2 or not sys.argv[1].endswith(".js"):
        sys.exit("usage: run_in_browser.py PROGRAM.js")
    sys.exit(main(sys.argv[1]))
