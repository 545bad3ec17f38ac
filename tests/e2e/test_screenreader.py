"""The real program under openbox with a screen reader's view of it: acted on only as a screen reader acts
(AT-SPI's values and actions), and what follows read from the screen."""
import re
import unittest

from harness import settings
from harness.accessibility import AccessibilityBus, AccessibleView
from harness.console import NAMES, Console
from harness.processes import Processes
from harness.program import Program
from harness.waiting import eventually
from harness.xserver import XServer

TROLLEY, HOIST, CABIN = NAMES["trolley"], NAMES["hoist"], NAMES["cabin"]


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.processes = Processes()
        # Ends what it started even where the rest of the set-up fails.
        cls.addClassCleanup(cls.processes.close)
        cls.x = XServer(cls.processes)
        cls.x.start_openbox()
        AccessibilityBus(cls.processes)

    def setUp(self):
        self.program = Program(self.x, [settings.program()])
        self.addCleanup(self.program.stop)
        self.reader = AccessibleView(self.program.pid)
        self.console = Console(self.program, self.reader)

    def diagnostics(self):
        return "the program said:\n" + self.program.output() if hasattr(self, "program") else ""

    def value_of(self, name, expected):
        eventually(lambda: self.reader.value(name), lambda value: value == expected, what=f"{name} at {expected}")

    def left_of(self, name):
        return self.reader.extents(name)[0] - self.reader.frame().queryComponent().getPosition(
            self.reader.pyatspi.DESKTOP_COORDS)[0]

    def test_the_window_is_a_frame(self):
        self.assertEqual(self.reader.frame().getRoleName(), "frame")
        self.console.expect_dot(0, 0)

    def test_locked_sliders_refuse_the_reader(self):
        self.reader.set_value(HOIST, 100)
        self.reader.do(TROLLEY, "Increase")
        self.assertEqual(self.reader.value(HOIST), 0, "a locked slider refuses a value")
        self.assertEqual(self.reader.value(TROLLEY), 0, "a locked slider refuses Increase")
        self.console.expect_load_buttons(False, False, "the hook where it was")

    def test_the_reader_drives_the_crane(self):
        reader = self.reader
        reader.do(CABIN, "Press")
        eventually(lambda: [a.lower() for a in reader.actions(TROLLEY)], lambda actions: "increase" in actions,
                   what="the trolley to offer Increase in the cabin")
        eventually(lambda: reader.enabled(HOIST), what="the hoist unlocked in the cabin")
        # What each action does, in Russian words: no Latin letter, as Qt says it with no translation loaded.
        for name in (TROLLEY, CABIN):
            with self.subTest(f"the reader hears {name}'s actions in Russian"):
                said = "\n".join(reader.descriptions(name))
                self.assertTrue(said and not re.search("[A-Za-z]", said), said)
        reader.set_value(HOIST, 100)
        self.console.expect_load_buttons(True, False, "the hoist set to 100 to offer hanging")
        reader.do(TROLLEY, "Increase")
        self.value_of(TROLLEY, 1)
        self.console.expect_dot(1, 0, "the dot following the trolley")
        eventually(lambda: self.left_of(HOIST), lambda left: left == 12, what="the hoist slider at left 12")
        reader.set_value(TROLLEY, 200)
        eventually(lambda: self.left_of(HOIST), lambda left: left == 410, what="the hoist slider carried to 410")
        self.console.expect_dot(200, 0, "the dot at 200,0")
