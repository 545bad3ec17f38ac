"""The README's picture: the real program's window with the cabin entered, the trolley and the crane moved,
the hook lowered and a mass typed. The picture notes the Qt and font packages it was drawn with, as the same
pixels come only from the same. The README shows Debian 12's (Qt 6.4); another Qt's is a test fixture."""
import os
import re
import subprocess

from .accessibility import AccessibilityBus, AccessibleView
from .console import Console
from .program import Program
from .waiting import eventually
from .xserver import XServer

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
README_QT = "6.4"


def drawn_with():
    """The packages that decide the program's pixels: Qt's widgets and the window font's substitute."""
    said = subprocess.run(["dpkg-query", "-W", "-f=${Package} ${Version}\\n", "libqt6widgets6*", "fonts-dejavu-extra"],
                          capture_output=True, text=True).stdout
    return " ".join(said.split("\n")).strip()


def picture_of_this_qt():
    """Where the picture drawn with this machine's Qt lives."""
    version = re.search(r"libqt6widgets6\S* (\d+\.\d+)", drawn_with())
    qt = version.group(1) if version else "unknown"
    if qt == README_QT:
        return os.path.join(SOURCE, "docs", "screenshot.png")
    return os.path.join(SOURCE, "tests", "fixtures", f"screenshot-qt{qt}.png")


def photograph(processes, program, picture):
    x = XServer(processes)
    AccessibilityBus(processes)
    started = Program(x, [program])
    console = Console(started, AccessibleView(started.pid))
    console.keys("Return")  # the cabin button has the focus at start; a click would leave the mouse over it
    console.focus("trolley")
    console.keys(*["Right"] * 60)
    console.focus("hoist")
    console.keys("End")
    console.focus("crane")
    console.keys(*["Next"] * 15)
    console.enter_mass("5000")
    # The focus on the hang button: the edit box's caret would blink into the picture.
    console.focus("hang")
    console.expect_dot(60, 120)

    def grab():
        return subprocess.run(["import", "-window", str(started.window), "png:-"], env=processes.environment,
                              capture_output=True, timeout=30).stdout

    # Taken once two grabs in a row are the same: the last repaint is done.
    shots = [grab()]
    eventually(lambda: shots.append(grab()) or shots[-1] == shots[-2], what="the window to stop changing",
               shown=lambda _: "it still changing")
    subprocess.run(["convert", "-", "-set", "comment", drawn_with(), "-define", "png:exclude-chunks=date,time",
                    picture], input=shots[-1], check=True, timeout=30)
    started.stop()
