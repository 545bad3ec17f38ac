"""What the scenarios are told: the program, the window manager, the names. run.py reads them from its command
line; under `python3 -m unittest` (from tests/e2e) they come from the environment, each option's name in
capitals after E2E_: E2E_PROGRAM=../../build/dev/app/mostkran E2E_WINDOW_MANAGER=openbox."""
import argparse
import os

# The groups: a module test_GROUP.py each, beside run.py.
GROUPS = sorted(name[len("test_"):-len(".py")] for name in os.listdir(os.path.dirname(os.path.dirname(__file__)))
                if name.startswith("test_") and name.endswith(".py"))
# Those that start the program, and so need to be told which.
PROGRAM_GROUPS = {"program", "screenreader", "wayland", "no_display", "screenshot"}

# Option: (default, help).
OPTIONS = {
    "program": (None, "the program to start"),
    "window-manager": ("none", "none, or openbox"),
    "renamed": (None, "run a copy of the program under this file name"),
    "title": ("mostkran", "the caption of its boxes"),
    "build-dir": (None, "the build tree (install scenarios)"),
    "desktop-entry": (None, "the desktop entry the window must name (the source tree's by default)"),
    "installer": (None, "the Windows installer (windows scenarios)"),
    "newer-installer": (None, "an installer of a newer version, to upgrade with (windows scenarios)"),
    "package": (None, "the Windows Installer package (windows scenarios)"),
    "newer-package": (None, "a package of a newer version, to upgrade with (windows scenarios)"),
    "newest-package": (None, "a package newer still, to upgrade the upgrade with (windows scenarios)"),
    "picture": (None, "the README's picture (screenshot scenarios)"),
    "page": (None, "the folder of the page that tools/web builds (web scenarios)"),
    "release": (None, "the folder that tools/release makes (release scenarios)"),
}

CHOICES = {"window-manager": ["none", "openbox"]}

parser = argparse.ArgumentParser(description="Runs one group of scenarios on the real program.")
parser.add_argument("group", choices=GROUPS, help="the scenarios: " + ", ".join(GROUPS))
for option, (default, explained) in OPTIONS.items():
    parser.add_argument("--" + option, default=default, help=explained, choices=CHOICES.get(option))
parser.add_argument("tests", nargs="*", help="only these scenarios (Class.test_name)")


def from_environment():
    return argparse.Namespace(**{option.replace("-", "_"): os.environ.get("E2E_" + option.replace("-", "_").upper(),
                                                                          default)
                                 for option, (default, _) in OPTIONS.items()})


options = from_environment()  # run.py sets them from its command line


def program():
    """The program to start, as given."""
    if not options.program:
        raise RuntimeError("no program to start: name it with run.py --program PATH, or E2E_PROGRAM=PATH")
    return os.path.abspath(options.program)
