"""What run.py was told: the program, the window manager, the names; read by the scenarios."""
import argparse
import os

# The groups: a module test_GROUP.py each, beside run.py.
GROUPS = sorted(name[len("test_"):-len(".py")] for name in os.listdir(os.path.dirname(os.path.dirname(__file__)))
                if name.startswith("test_") and name.endswith(".py"))
# Those that start the program, and so need to be told which.
PROGRAM_GROUPS = {"program", "screenreader", "wayland", "no_display", "screenshot"}

parser = argparse.ArgumentParser(description="Runs one group of scenarios on the real program.")
parser.add_argument("group", choices=GROUPS, help="the scenarios: " + ", ".join(GROUPS))
parser.add_argument("--program", help="the program to start")
parser.add_argument("--window-manager", default="none", choices=["none", "openbox"])
parser.add_argument("--renamed", help="run a copy of the program under this file name")
parser.add_argument("--title", default="mostkran", help="the caption of its boxes")
parser.add_argument("--build-dir", help="the build tree (install scenarios)")
parser.add_argument("--desktop-entry", help="the desktop entry the window must name (the source tree's by default)")
parser.add_argument("--installer", help="the Windows installer (windows scenarios)")
parser.add_argument("--newer-installer", help="an installer of a newer version, to upgrade with (windows scenarios)")
parser.add_argument("--package", help="the Windows Installer package (windows scenarios)")
parser.add_argument("--newer-package", help="a package of a newer version, to upgrade with (windows scenarios)")
parser.add_argument("--picture", help="the README's picture (screenshot scenarios)")
parser.add_argument("tests", nargs="*", help="only these scenarios (Class.test_name)")
options = None  # set by run.py
