"""The real program under a Wayland compositor (weston, headless) with Qt's Wayland platform, read from what
the program tells the compositor: its window, caption, size, first frame and app id."""
import os
import re
import unittest

from harness import settings
from harness.processes import Processes
from harness.waiting import eventually, stays

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class UnderWayland(unittest.TestCase):
    def setUp(self):
        self.processes = Processes()
        self.addCleanup(self.processes.close)
        self.processes.start(["weston", "--backend=headless-backend.so", "--socket=mostkran-test", "--idle-time=0",
                              "--width=1024", "--height=768"], log="weston.log")
        socket = os.path.join(self.processes.environment["XDG_RUNTIME_DIR"], "mostkran-test")
        eventually(lambda: os.path.exists(socket), what="weston's socket")
        self.program = self.processes.start(
            [settings.program()], log="program.log",
            extra_environment={"WAYLAND_DISPLAY": "mostkran-test", "QT_QPA_PLATFORM": "wayland",
                               "WAYLAND_DEBUG": "client"})

    def diagnostics(self):
        said = [line for line in self.processes.log("program.log").splitlines() if not line.startswith("[")]
        return "the program said (Wayland's messages left out):\n" + "\n".join(said[:40])

    def said(self, text):
        return text in self.processes.log("program.log")

    def expect_said(self, text, what):
        eventually(lambda: self.said(text), what=what, shown=lambda _: "no such request in its Wayland log")

    def test_tells_the_compositor_its_window(self):
        entry = settings.options.desktop_entry or os.path.join(SOURCE, "app", "ru.mostkran.mostkran.desktop")
        with self.subTest("a top-level window is made"):
            self.expect_said(".get_toplevel(", "a top-level window")
        with self.subTest("captioned exactly"):
            self.expect_said('.set_title("Мостовой кран(грузоподъёмность 10 т)")', "the caption")
        with self.subTest("the window is 800x560"):
            self.expect_said(".set_window_geometry(0, 0, 800, 560)", "800x560")
        with self.subTest("its first frame is shown"):
            # libwayland before 1.23 writes objects as wl_surface@13, from 1.23 on as wl_surface#13.
            eventually(lambda: re.search(r"wl_surface[@#]\d+\.attach\(wl_buffer", self.processes.log("program.log"))
                       and self.said(".commit()"), what="a buffer attached and committed")
        with self.subTest("its app id names the desktop entry"):
            self.expect_said(f'.set_app_id("{os.path.basename(entry)[:-len(".desktop")]}")', "the app id")
        with self.subTest("it keeps running, and Qt reports no warning"):
            stays(lambda: self.program.poll(), None, 1, what="the program", shown=lambda code: f"ended with {code}")
            said = [line for line in self.processes.log("program.log").splitlines() if not line.startswith("[")]
            self.assertEqual([line for line in said if re.search("warning|error|failed", line, re.I)], [])
