"""The program's page in headless Chromium, served from this machine alone: the window at its own size and
caption, its controls where the desktop has them, the keys, the load, the capacity warning, masses pasted
at length, the error box and the decimal comma of a Russian browser. Each scenario opens the page afresh;
the console is read from the page's screenshots by its fixed layout, and driven by the browser's own key
and mouse events."""
import os
import unittest

from harness import settings
from harness.browser import Browser, PageServer
from harness.console import FIVE_T_LONG, TWENTY_T_LONG
from harness.page_console import Page, PageConsole
from harness.processes import Processes
from harness.wine_console import drawn_places, lightness


def RED(r, g, b):  # the stop icon's
    return r > 178 and g < 90 and b < 90


class InTheBrowser(unittest.TestCase):
    language = "ru"

    @classmethod
    def setUpClass(cls):
        if not settings.options.page:
            raise unittest.SkipTest("no page: name its folder with --page")
        cls.server = PageServer(os.path.abspath(settings.options.page))

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.processes = Processes()
        self.addCleanup(self.processes.close)
        self.browser = Browser(self.processes, 1024, 768, self.language)
        self.addCleanup(self.browser.close)
        self.diagnostics = lambda: "the page said:\n" + "\n".join(self.browser.console())
        self.browser.open(self.server.url)
        self.console = PageConsole(Page(self.browser))

    def box_has_stop_icon(self):
        box = self.console.box()
        try:
            return any(RED(*rgb) for rgb in box.colours())
        finally:
            box.close_with("Return")


class Page_(InTheBrowser):
    def test_the_window_at_its_size_with_its_caption(self):
        ox, oy = self.console.program.origin
        shot = self.console.screenshot()
        background, places = drawn_places(shot, (ox, oy))
        for name, (left, top, width, height), drawn in places:
            with self.subTest(f"the {name} is drawn at {left},{top} {width}x{height}"):
                self.assertTrue(drawn, f"only the window's colour {background} there")
        with self.subTest("the page around the window, which is not maximised"):
            self.assertGreater(ox, 0)
            self.assertGreater(oy, 0)
            self.assertNotEqual(shot.pixel(ox + 800, oy + 300), background)
        self.console.expect_dot(0, 0)
        self.console.expect_load_buttons(False, False, "the load buttons disabled at start")

    def test_captions_fit_their_buttons(self):
        """Each button's caption, in black while it is enabled, stands clear of the button's frame."""
        def ink(name):
            x, y, width, height = self.console.place(name)
            dark = [px for (px, _), rgb in self.console.screenshot().pixels(x, y + 4, width, height - 8)
                    if lightness(rgb) < 0.35]
            return (min(dark) - x, x + width - 1 - max(dark)) if dark else None

        def fits(name):
            margins = ink(name)
            self.assertIsNotNone(margins, f"no caption on the {name} button")
            self.assertGreaterEqual(min(margins), 3, f"the {name} button's caption from its edges (left, right)")

        fits("cabin")
        self.console.enter_cabin_and_lower_the_hook()
        fits("hang")
        self.console.hang("5000")
        self.console.expect_load_buttons(False, True, "5000 hung")
        fits("remove")

    def test_keys_drive_the_crane(self):
        self.console.keys("Return")
        self.console.drive_with_keys()

    def test_the_capacity_warning_and_nothing_hung(self):
        self.console.enter_cabin_and_lower_the_hook()
        self.console.hang("10001")
        self.assertFalse(self.box_has_stop_icon(), "the warning shows no icon")
        self.console.expect_load_buttons(True, False, "nothing hung")
        # The browser is Russian: the decimal comma.
        self.console.hang(TWENTY_T_LONG.replace(".", ","), paste=True)
        self.assertFalse(self.box_has_stop_icon(), "20 t pasted at length: the warning, with no icon")
        self.console.expect_load_buttons(True, False, "nothing hung")
        self.console.hang("10000")
        self.console.expect_load_buttons(False, True, "10000 hung")
        self.console.press("remove")
        self.console.expect_load_buttons(True, False, "the load removed")

    def test_the_error_box_shows_the_stop_icon(self):
        self.console.enter_cabin_and_lower_the_hook()
        self.console.hang("abc")
        self.assertTrue(self.box_has_stop_icon(), "the error box shows the stop icon")
        self.console.expect_load_buttons(True, False, "nothing hung")

    def test_a_pasted_mass_with_a_long_exponent_hangs(self):
        self.console.enter_cabin_and_lower_the_hook()
        self.console.hang(FIVE_T_LONG, paste=True)
        self.console.expect_load_buttons(False, True, "5 t pasted with the exponent -25000 hung")

    def test_a_russian_browser_writes_a_decimal_comma(self):
        self.console.enter_cabin_and_lower_the_hook()
        self.console.hang("2.5")
        self.assertTrue(self.box_has_stop_icon(), "'2.5' is no number here")
        self.console.hang("2,5")
        self.console.expect_load_buttons(False, True, "'2,5' hung")


class AnEnglishBrowser(InTheBrowser):
    language = "en-US"

    def test_writes_a_decimal_point(self):
        self.console.enter_cabin_and_lower_the_hook()
        self.console.hang("2.5")
        self.console.expect_load_buttons(False, True, "'2.5' hung")
