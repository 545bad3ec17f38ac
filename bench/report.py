"""The speed table: each pair of the benchmark program, ours against its floor, in instructions (callgrind)
and in wall time, offscreen and, for the slider step, on a fresh Xvfb.

Instructions are those of one call of the function that an iteration measures (bench_console names each
measured*): callgrind counts the calls and what runs inside them, twice, in a short run and a longer one,
and the difference between the two runs is divided by the difference in calls, so that what the first call
alone does (fonts, caches) is left out. Wall time is the median of REPEATS repetitions in random
interleaving, with its coefficient of variation, in RUNS runs; the ratio of medians for each run.

Usage: report.py BENCH_PROGRAM [--runs N] [--repeats N] [--filter REGEX]"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness.processes import Processes  # noqa: E402
from harness.xserver import XServer  # noqa: E402

OFFSCREEN = "offscreen:configfile=" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                                   "offscreen.json")


def pairs():
    """(row, ours, floor, on X, goal in instructions)."""
    yield "start-up vs floor", "startup/console", "startup/qt_floor", False, 1.02
    yield "step vs floor", "slider_step/console", "slider_step/qt_floor", False, 1.05
    yield "step vs floor on X", "slider_step/console", "slider_step/qt_floor", True, 1.05
    for count in (5, 10, 19, 20, 38, 100, 1000, 32767):
        ours = f"conversion/StrToFloat/digits_{count}"
        if count != 38:
            yield f"convert {count} digits vs strtold_l", ours, f"conversion/strtold_l/digits_{count}", False, 1.25
        if count <= 19:
            yield f"convert {count} digits vs fast path", ours, f"conversion/fast_path/digits_{count}", False, 1.5
        if count <= 1000:
            yield (f"convert {count} digits vs fast_float", ours, f"conversion/fast_float/digits_{count}", False,
                   1.0 if count <= 19 else 1.5)
    for length in (1000, 32767):
        yield (f"convert {length} zero-padded vs strtold_l", f"conversion/StrToFloat/padded_{length}",
               f"conversion/strtold_l/padded_{length}", False, 1.25)
    for shape in ("exponent_300", "exponent_-300", "exponent_4900", "exponent_-4900", "digits_1000_exponent_4000"):
        yield (f"convert {shape.replace('_', ' ')} vs strtold_l", f"conversion/StrToFloat/{shape}",
               f"conversion/strtold_l/{shape}", False, 1.25)


def escaped(name):
    """A benchmark's name as a pattern of Google Benchmark's (POSIX) regular expressions, in which "\\-" is
    undefined."""
    return re.escape(name).replace("\\-", "-")


def measured_calls(path):
    """Calls of the measured function and the instructions inside them, read from a callgrind file."""
    names, calls, inclusive = {}, 0, 0
    callee, counting = None, False
    with open(path) as lines:
        for line in lines:
            if line.startswith("cfn="):
                match = re.match(r"cfn=\((\d+)\)(?: (.*))?", line)
                if match.group(2):
                    names[match.group(1)] = match.group(2).strip()
                callee = names.get(match.group(1), "")
            elif line.startswith("fn="):
                match = re.match(r"fn=\((\d+)\)(?: (.*))?", line)
                if match.group(2):
                    names[match.group(1)] = match.group(2).strip()
            elif line.startswith("calls="):
                counting = re.match(r"\(anonymous namespace\)::measured\w*\(", callee or "") is not None
                if counting:
                    calls += int(line.split("=")[1].split()[0])
            elif counting:
                inclusive += int(line.split()[1])
                counting = False
    return calls, inclusive


def instructions(program, benchmark, environment, work):
    """Instructions of one measured call, the first call's own work left out: the longer run is made longer
    until it has at least two calls more than the short one (a start-up under callgrind takes most of a
    second)."""
    def counted(seconds):
        out = os.path.join(work, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", program,
                        f"--benchmark_filter=^{escaped(benchmark)}$", f"--benchmark_min_time={seconds}"],
                       env=environment, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return measured_calls(out)
    calls1, cost1 = counted(0.05)
    for seconds in (0.5, 2, 8):
        calls2, cost2 = counted(seconds)
        if calls2 >= calls1 + 2:
            return (cost2 - cost1) / (calls2 - calls1)
    raise RuntimeError(f"{benchmark}: {calls1} then {calls2} calls under callgrind")


def wall_times(program, filter_, repeats, environment, work):
    """{benchmark: (median in ns, coefficient of variation)} of one run in random interleaving."""
    out = os.path.join(work, "wall.json")
    subprocess.run([program, f"--benchmark_filter={filter_}", f"--benchmark_repetitions={repeats}",
                    "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true",
                    f"--benchmark_out={out}", "--benchmark_out_format=json"],
                   env=environment, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as report:
        runs = json.load(report)["benchmarks"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    results = {}
    for run in runs:
        name, aggregate = run["run_name"], run.get("aggregate_name")
        if aggregate == "median":
            results.setdefault(name, {})["median"] = run["real_time"] * scale[run["time_unit"]]
            results[name]["counters"] = {k: v for k, v in run.items() if k.endswith("_kB")}
        elif aggregate == "cv":
            results.setdefault(name, {})["cv"] = run["real_time"] * 100  # a fraction, written as a time
    return results


def singles(program, environment, work):
    """The figures that have no floor: the error box's time and the memory over 10,000 steps."""
    out = os.path.join(work, "singles.json")
    subprocess.run([program, "--benchmark_filter=^(error_box|memory)/", f"--benchmark_out={out}",
                    "--benchmark_out_format=json"],
                   env=environment, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as report:
        runs = {run["run_name"]: run for run in json.load(report)["benchmarks"]}
    box = runs["error_box/longest_text/manual_time"]
    memory = runs["memory/10000_steps/iterations:1"]
    print(f"error box up for a 32767-character text: {box['real_time']:.1f} {box['time_unit']} (at most 250 ms)")
    print(f"resident memory over 10,000 slider steps: {memory['rss_growth_kB']:+.0f} kB (no growth)")


def shown_time(ns):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= size:
            return f"{ns / size:.3g} {unit}"
    return f"{ns:.3g} ns"


def main():
    options = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    options.add_argument("program")
    options.add_argument("--runs", type=int, default=2)
    options.add_argument("--repeats", type=int, default=10)
    options.add_argument("--filter", default="", help="only the rows whose name matches")
    arguments = options.parse_args()
    rows = [row for row in pairs() if re.search(arguments.filter, row[0])]
    processes = Processes()
    try:
        headless = dict(processes.environment, QT_QPA_PLATFORM=OFFSCREEN)
        on_x = dict(processes.environment, QT_QPA_PLATFORM="xcb", DISPLAY=XServer(processes).display)
        with tempfile.TemporaryDirectory() as work:
            def each_side(x):
                names = sorted({name for row in rows if row[3] == x for name in row[1:3]})
                return names, (on_x if x else headless)
            counts, walls = {}, {False: [], True: []}
            for x in (False, True):
                names, environment = each_side(x)
                if not names:
                    continue
                for name in names:
                    counts[name, x] = instructions(arguments.program, name, environment, work)
                filter_ = "^(" + "|".join(escaped(name) for name in names) + ")$"
                for _ in range(arguments.runs):
                    walls[x].append(wall_times(arguments.program, filter_, arguments.repeats, environment, work))
            if not arguments.filter:
                singles(arguments.program, headless, work)
        print("| pair | instructions: ours | floor | ratio | goal | wall time: ours (cv) | floor (cv) | ratio "
              + ", ".join(f"run {i + 1}" for i in range(arguments.runs)) + " |")
        print("|---|---|---|---|---|---|---|---|")
        for row, ours, floor, x, goal in rows:
            a, b = counts[ours, x], counts[floor, x]
            first = walls[x][0]
            ratios = ", ".join(f"{run[ours]['median'] / run[floor]['median']:.2f}" for run in walls[x])
            print(f"| {row} | {a:,.0f} | {b:,.0f} | {a / b:.3f} | at most {goal} "
                  f"| {shown_time(first[ours]['median'])} ({first[ours]['cv']:.0f} %) "
                  f"| {shown_time(first[floor]['median'])} ({first[floor]['cv']:.0f} %) | {ratios} |")
        startup = walls[False][0].get("startup/console") if walls[False] else None
        if startup:
            floor = walls[False][0]["startup/qt_floor"]
            print(f"\nheap after start-up: ours {startup['counters']['heap_kB']:.0f} kB, "
                  f"floor {floor['counters']['heap_kB']:.0f} kB")
    finally:
        processes.close()


main()
