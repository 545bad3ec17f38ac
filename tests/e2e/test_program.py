"""The real program in a real X server (1024x768), with no window manager or under openbox: driven through X
input only, read from what X shows and from what a screen reader is told."""
import os
import re
import shutil
import unittest

from harness import settings
from harness.accessibility import AccessibilityBus, AccessibleView
from harness.console import FIVE_T_LONG, TWENTY_T_LONG, Console
from harness.damage import DamageWatch
from harness.processes import Processes
from harness.program import CAPTION, Program
from harness.waiting import eventually, stays
from harness.xserver import XServer


class ProgramInX(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.processes = Processes()
        # Ends what it started even where the rest of the set-up fails.
        cls.addClassCleanup(cls.processes.close)
        cls.x = XServer(cls.processes)
        cls.under_openbox = settings.options.window_manager == "openbox"
        if cls.under_openbox:
            cls.x.start_openbox()
        AccessibilityBus(cls.processes)
        cls.path = settings.program()
        if settings.options.renamed:
            cls.path = shutil.copy(cls.path, cls.processes.path(settings.options.renamed))

    def setUp(self):
        self.program = Program(self.x, [self.path])
        self.addCleanup(self.program.stop)
        self.console = Console(self.program, AccessibleView(self.program.pid), settings.options.title)

    def diagnostics(self):
        return "the program said:\n" + self.program.output() if hasattr(self, "program") else ""

    # --- helpers of the scenarios ---

    def box_is_right_and_closes(self, box):
        """The box's caption, place and what a window manager offers; closed after, whatever was wrong."""
        try:
            problems = box.problems(self.program.window, self.under_openbox)
            if self.under_openbox and not problems:
                box.comes_back_when_minimised(self.program.window)
        finally:
            box.close_with("Return")
        self.assertEqual(problems, [], "the box")

    # --- the scenarios ---

    def test_starts_as_the_console(self):
        x, window = self.x, self.program.window
        with self.subTest("the caption is exactly the window's"):
            self.assertEqual(x.text_property(window, "_NET_WM_NAME"), CAPTION)
        with self.subTest("the legacy title reads the same, whatever the locale"):
            self.assertEqual(x.text_property(window, "WM_NAME"), CAPTION)
        with self.subTest("the outer frame is 800x560, centred at 112,104"):
            eventually(lambda: x.outer_geometry(window), lambda g: g == (112, 104, 800, 560),
                       what="the frame at 112,104, 800x560")
        with self.subTest("the window icon carries 16, 32 and 48 pixels"):
            said = x.command("xprop", "-id", str(window), "_NET_WM_ICON")
            self.assertEqual(re.findall(r"Icon \((\d+ x \d+)\)", said), ["16 x 16", "32 x 32", "48 x 48"])
        with self.subTest("no image plugin and no libjpeg loaded"):
            with open(f"/proc/{self.program.pid}/maps") as maps:
                self.assertEqual([m for m in maps.read().split() if "imageformats" in m or "libjpeg" in m], [])
        with self.subTest("the window class names the program"):
            self.assertIn(f'"{os.path.basename(self.path)}"', x.property(window, "WM_CLASS"))
        with self.subTest("the window is active"):
            eventually(x.focused_window, lambda w: w == window, what="the window to have the focus")
        with self.subTest("the cabin button has the keyboard focus"):
            eventually(self.console.focused, lambda name: name == "cabin", what="the cabin button focused")
        with self.subTest("the plan is white with the dot at the top left"):
            self.console.expect_dot(0, 0)
        with self.subTest("the load buttons start disabled"):
            self.console.expect_load_buttons(False, False)

    def test_keyboard_enters_the_cabin_and_drives(self):
        console = self.console
        eventually(console.focused, lambda name: name == "cabin", what="the cabin button focused at start")
        console.keys("Return")
        console.drive_with_keys()

    def test_tab_order(self):
        console = self.console
        console.keys("Return")  # in the cabin: the sliders take part; the load buttons are disabled
        seen = [eventually(console.focused, lambda name: name == "cabin", what="the cabin button focused")]
        for key in ["Tab"] * 5 + ["shift+Tab"] * 5:
            before = seen[-1]
            console.keys(key)
            seen.append(eventually(console.focused, lambda now: now != before, seconds=5,
                                   what=f"the focus to leave {before}"))
        self.assertEqual(seen, ["cabin", "mass", "trolley", "hoist", "crane", "cabin",
                                "crane", "hoist", "trolley", "mass", "cabin"])

    def test_warning_stops_a_trolley_paging_under_the_mouse(self):
        # The box comes up from the keyboard while the mouse holds the trolley's groove down, right of the
        # thumb, where Qt pages the trolley every 50 ms: the trolley stops while the box is up, and after.
        console = self.console
        self.console.enter_cabin_and_lower_the_hook()
        console.enter_mass("10001")
        x, y, width, height = console.place("trolley")
        self.x.press_mouse(x + 390, y + height // 2)
        self.addCleanup(self.x.release_mouse)
        console.focus("hang")
        console.keys("Return")
        box = console.box()
        stopped = console.plan_dot()
        stays(console.plan_dot, stopped, 1.5, what="the trolley while the box is up")
        self.box_is_right_and_closes(box)
        stays(console.plan_dot, stopped, 0.5, what="the trolley after the box")
        self.x.release_mouse()
        console.expect_load_buttons(True, False, "hanging still offered after the warning")

    def test_warning_for_a_pasted_long_mass(self):
        self.console.enter_cabin_and_lower_the_hook()
        self.console.hang(TWENTY_T_LONG, paste=True)
        self.box_is_right_and_closes(self.console.box())
        self.console.expect_load_buttons(True, False, "nothing hung: hanging still offered")

    def test_a_trolley_step_draws_only_what_it_changed(self):
        """One step of the trolley by a key: X is drawn no more than the thumb's old and new places, the hoist
        slider carried 2 pixels and the strip it left, and the dot's old and new squares."""
        console = self.console
        console.press("cabin")
        console.focus("trolley")
        watch = DamageWatch(self.x, self.program.window)
        self.addCleanup(watch.close)
        watch.drawn_until_quiet()
        console.keys("Right")
        drawn = watch.drawn_until_quiet(something=True)
        # The thumb's two places with the frame round them, 25 high; the hoist's 25x300 and the 2x300 strip;
        # the two 4x4 squares.
        changed = 24 * 25 + 27 * 300 + 2 * 16
        self.assertLessEqual(len(drawn), changed, f"{len(drawn)} pixels drawn for a step")

    def test_a_long_text_costs_nothing_while_it_sits(self):
        """A million characters pasted, the focus left in the box: its caret blinks on, at no cost."""
        length = 1_000_000
        self.console.enter_mass("7" * length, paste=True)
        eventually(lambda: self.console.text_length("mass"), lambda n: n == length, seconds=60,
                   what=f"the {length} characters in the box")
        # The first blinks paint the caret's two phases; then the box only shows them.
        eventually(lambda: self.program.cpu_share(1), lambda share: share < 0.01, seconds=30,
                   what="the program at rest", shown=lambda share: f"{share:.1%} of a core")
        share = self.program.cpu_share(10)
        print(f"\n  {share:.2%} of a core over 10 s with {length} characters in the box", flush=True)
        self.assertLess(share, 0.01, f"{share:.2%} of a core over 10 s with the text sitting in the box")
        self.assertEqual(self.console.focused(), "mass")

    def test_error_box_for_a_text_that_is_no_number(self):
        self.console.enter_cabin_and_lower_the_hook()
        self.console.hang("abc")
        self.box_is_right_and_closes(self.console.box())
        self.console.expect_load_buttons(True, False, "hanging still offered after the error")

    def test_a_load_travels_and_is_removed(self):
        console = self.console
        self.console.enter_cabin_and_lower_the_hook()
        console.hang(FIVE_T_LONG, paste=True)
        console.expect_load_buttons(False, True, "5 t pasted with the exponent -25000 hung")
        # The clicked button went disabled: the focus is on the window, and Tab starts at the first slider.
        self.assertIsNone(console.focused(), "the focus after hanging")
        console.keys("Tab")
        eventually(console.focused, lambda name: name == "trolley", what="Tab from the window to the trolley")
        console.keys("End")
        console.focus("hoist")
        console.keys("Home")
        console.focus("crane")
        console.keys("End")
        console.expect_dot(200, 400, "the load travelled to 200,400")
        console.expect_load_buttons(False, False, "nothing offered with the hook raised")
        console.focus("hoist")
        console.keys("End")
        console.expect_load_buttons(False, True, "removing offered with the hook lowered again")
        console.press("remove")
        console.expect_load_buttons(True, False, "hanging offered again once removed")
        self.assertTrue(self.program.running(), "the program still running")

    def test_maximised_by_the_window_manager(self):
        if not self.under_openbox:
            self.skipTest("a window manager's")
        x, window = self.x, self.program.window
        eventually(lambda: x.outer_geometry(window), lambda g: g == (112, 104, 800, 560), what="the first frame")

        def maximised():
            return x.outer_geometry(window) == (0, 0, 1024, 768) and "MAXIMIZED_HORZ" in (
                x.property(window, "_NET_WM_STATE") or "")

        self.processes.run(["wmctrl", "-i", "-r", str(window), "-b", "add,maximized_vert,maximized_horz"])
        eventually(maximised, what="the window maximised over the screen")
        stays(maximised, True, 0.5, what="the window maximised")  # long enough for a refit to undo it
        self.processes.run(["wmctrl", "-i", "-r", str(window), "-b", "remove,maximized_vert,maximized_horz"])
        eventually(lambda: x.outer_geometry(window), lambda g: g == (112, 104, 800, 560),
                   what="the first frame again once restored")

    def test_closing_with_a_load_hung_asks_nothing(self):
        if not self.under_openbox:
            self.skipTest("a window manager's close")
        self.console.enter_cabin_and_lower_the_hook()
        self.console.hang("5000")
        self.console.expect_load_buttons(False, True, "5000 hung")
        self.processes.run(["xdotool", "windowactivate", "--sync", str(self.program.window)], timeout=10)
        self.x.keys("alt+F4")
        status = eventually(self.program.process.poll, lambda code: code is not None,
                            what="the program to end on Alt+F4")
        self.assertEqual(status, 0, "the exit status")
