#!/usr/bin/env python3
"""Fails when the units of the program (a .cpp with its .h) include one another in a cycle."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
units = {}
for folder in ("numbers", "controls", "console", "app"):
    for source in sorted((root / folder).glob("*.[ch]*")):
        if source.suffix in (".cpp", ".h"):
            units.setdefault(source.stem, set()).update(
                re.findall(r'^#include [<"](?:\w+/)*(\w+)\.h[>"]', source.read_text(), re.M))
graph = {unit: {used for used in includes if used in units and used != unit} for unit, includes in units.items()}

state = {}


def visit(unit, path):
    state[unit] = "open"
    for used in sorted(graph[unit]):
        if state.get(used) == "open":
            sys.exit("include cycle: " + " -> ".join(path[path.index(used):] + [used]))
        if used not in state:
            visit(used, path + [used])
    state[unit] = "done"


for unit in sorted(graph):
    if unit not in state:
        visit(unit, [unit])
print(f"{len(graph)} units, no include cycle")
