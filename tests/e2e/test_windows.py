"""The Windows installer under Wine, in a fresh prefix of its own, in a real X server under openbox: it
installs silently, carries exactly the DLLs its programs import and registers the program and its
uninstaller; the installed program, fresh for each scenario, is driven through X input and read from the
screen (Wine has no screen reader's bus): the window, its thirteen controls, the keys, the load, the
capacity warning, long pasted masses, the error box, the decimal comma of a Russian Windows; then it
uninstalls silently and leaves no file and no registry key behind. The scenarios run in the order of their
numbers."""
import glob
import os
import re
import unittest

from harness import settings
from harness.console import CONTROLS, LABELS, Console
from harness.processes import Processes
from harness.program import Program
from harness.waiting import eventually
from harness.xserver import XServer

TWENTY_T_LONG = "0." + "0" * 19995 + "2e20000"
FIVE_T_LONG = "5" + "0" * 25003 + "e-25000"
RED = lambda r, g, b: r > 178 and g < 90 and b < 90  # noqa: E731 the stop icon's
YELLOW = lambda r, g, b: r > 178 and g > 153 and b < 90  # noqa: E731 a warning icon's


class WindowsInstaller(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.processes = processes = Processes()
        cls.x = XServer(processes)
        cls.x.start_openbox()
        prefix = processes.path("prefix")
        # Wine takes the Windows locale from the Unix one, which must exist: compiled into the work folder.
        locales = processes.path("locale")
        os.makedirs(locales)
        for locale in ("en_US", "ru_RU"):
            made = processes.run(["localedef", "--no-archive", "-i", locale, "-f", "UTF-8",
                                  os.path.join(locales, locale + ".UTF-8")])
            if not os.path.isdir(os.path.join(locales, locale + ".UTF-8")):
                raise RuntimeError(f"localedef could not compile {locale}.UTF-8: {made.stderr}")
        processes.environment.update(WINEPREFIX=prefix, WINEDEBUG="-all", LOCPATH=locales)
        cls.wine("wineboot", "--init")
        cls.folder = os.path.join(prefix, "drive_c", "Program Files", "mostkran")
        cls.menu = os.path.join(prefix, "drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                                "Мостовой кран")

    @classmethod
    def tearDownClass(cls):
        cls.processes.close()

    @classmethod
    def wine(cls, *argv):
        """A Windows command to its end, and Wine's processes after it."""
        result = cls.processes.run(["wine", *argv], timeout=300)
        cls.processes.run(["wineserver", "-w"], timeout=300)
        return result

    def registry_mentions(self):
        found = []
        for hive in glob.glob(os.path.join(self.processes.environment["WINEPREFIX"], "*.reg")):
            with open(hive, encoding="utf-8", errors="replace") as text:
                found += [line.split("]")[0] + "]" for line in text if re.match(r"^\[.*mostkran", line, re.I)]
        return found

    def start_program(self, lang="en_US.UTF-8"):
        program = Program(self.x, ["wine", "mostkran.exe"], extra_environment={"LANG": lang}, cwd=self.folder)
        self.addCleanup(self.close_program, program)
        self.diagnostics = lambda: "the program said:\n" + program.output()
        eventually(self.x.focused_window, lambda window: window == program.window, what="the window active")
        return Console(program)

    def close_program(self, program):
        self.processes.run(["xdotool", "windowactivate", "--sync", str(program.window)], timeout=10)
        self.x.keys("alt+F4")
        eventually(lambda: not program.running(), what="the program to end on Alt+F4")
        self.processes.run(["wineserver", "-w"], timeout=300)

    def enter_cabin_and_lower_the_hook(self, console):
        console.keys("Return")  # the cabin button has the focus at start
        console.focus("hoist")
        console.keys("End")
        console.expect_load_buttons(True, False, "the hook lowered to offer hanging only")

    def box_showing(self, console, icon):
        """The box captioned with the program file's name, closed with Enter: its client area holds the stop
        icon's red, or neither that red nor a warning icon's yellow where it shows no icon (the window
        manager's title bar, with the program's yellow icon, is no part of it)."""
        box = console.box()
        try:
            left, top, width, height = self.x.client_geometry(box.window)
            colours = {rgb for _, rgb in self.x.screenshot().pixels(left, top, width, height)}
            red, yellow = any(RED(*c) for c in colours), any(YELLOW(*c) for c in colours)
        finally:
            box.close_with("Return")
        if icon == "stop":
            self.assertTrue(red, "no stop icon in the box")
        else:
            self.assertFalse(red or yellow, "an icon's colours in the box")

    def test_1_installs_silently(self):
        self.assertEqual(self.wine(settings.options.installer, "/S").returncode, 0, "the installer's exit status")
        with self.subTest("the program is under Program Files, and in the Start menu"):
            self.assertTrue(os.path.isfile(os.path.join(self.folder, "mostkran.exe")))
            self.assertTrue(os.path.isfile(os.path.join(self.menu, "Мостовой кран.lnk")))
        with self.subTest("Windows lists the uninstaller"):
            said = self.processes.run(["wine", "reg", "query",
                                       r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\mostkran",
                                       "/v", "UninstallString"]).stdout
            self.assertIn(r"C:\Program Files\mostkran\Uninstall.exe", said)
        # Every DLL a shipped PE file imports is shipped or is one of Windows' own (in the prefix's system32),
        # and every shipped DLL is imported by one of them or is a plugin.
        system = os.path.join(self.processes.environment["WINEPREFIX"], "drive_c", "windows", "system32")
        present = {name.lower() for name in os.listdir(self.folder) + os.listdir(system)}
        imported, unresolved = set(), []
        for top, _, files in os.walk(self.folder):
            for pe in (f for f in files if f.lower().endswith((".exe", ".dll"))):
                dump = self.processes.run(["x86_64-w64-mingw32-objdump", "-p", os.path.join(top, pe)]).stdout
                for name in re.findall(r"^\tDLL Name: (.*)$", dump, re.M):
                    imported.add(name.lower())
                    # API sets (api-ms-*, ext-ms-*) are names that the loader maps onto system DLLs.
                    if not re.match(r"(api|ext)-ms-", name.lower()) and name.lower() not in present:
                        unresolved.append(name)
        with self.subTest("every import is shipped or Windows' own"):
            self.assertEqual(unresolved, [])
        with self.subTest("no DLL is shipped that nothing imports"):
            self.assertEqual([f for f in os.listdir(self.folder) if f.lower().endswith(".dll")
                              and f.lower() not in imported], [])

    def test_2_the_installed_console(self):
        console = self.start_program()
        self.assertEqual(self.x.text_property(console.program.window, "_NET_WM_NAME"),
                         "Мостовой кран(грузоподъёмность 10 т)")
        ox, oy = console.program.origin
        shot = self.x.screenshot()
        background = shot.pixel(ox + 5, oy + 5)
        places = {name: control[1:] for name, control in CONTROLS.items()}
        places.update({name: (left, top, 40, 13) for name, (left, top) in LABELS.items()})
        for name, (left, top, width, height) in places.items():
            with self.subTest(f"the {name} is drawn at {left},{top} {width}x{height}"):
                self.assertTrue(any(rgb != background for _, rgb in shot.pixels(ox + left, oy + top, width, height)),
                                f"only the window's colour {background} there")
        console.expect_dot(0, 0)
        console.expect_load_buttons(False, False, "the load buttons disabled at start")

    def test_3_keys_drive_the_crane(self):
        console = self.start_program()
        console.keys("Return")
        console.focus("trolley")
        console.keys(*["Right"] * 10)
        console.focus("hoist")
        console.keys("End")
        console.focus("crane")
        console.keys("Next", "Next")
        console.expect_dot(10, 16, "trolley 10 and crane 4: the dot at 10,16")
        console.expect_load_buttons(True, False, "the hook lowered to offer hanging only")

    def test_4_the_capacity_warning_shows_no_icon(self):
        console = self.start_program()
        self.enter_cabin_and_lower_the_hook(console)
        console.hang("10001")
        self.box_showing(console, None)
        # Pasted: 20 t written with an exponent beyond what MinGW's C library reads (20,004 characters).
        console.hang(TWENTY_T_LONG, paste=True)
        self.box_showing(console, None)
        console.expect_load_buttons(True, False, "nothing hung")

    def test_5_the_error_box_shows_the_stop_icon(self):
        console = self.start_program()
        self.enter_cabin_and_lower_the_hook(console)
        console.hang("abc")
        self.box_showing(console, "stop")
        console.expect_load_buttons(True, False, "nothing hung")

    def test_6_a_pasted_mass_with_a_long_exponent_hangs(self):
        console = self.start_program()
        self.enter_cabin_and_lower_the_hook(console)
        console.hang(FIVE_T_LONG, paste=True)
        console.expect_load_buttons(False, True, "5 t pasted with the exponent -25000 hung")

    def test_7_a_russian_windows_writes_a_decimal_comma(self):
        console = self.start_program("ru_RU.UTF-8")
        self.enter_cabin_and_lower_the_hook(console)
        console.hang("2.5")
        self.box_showing(console, "stop")
        console.expect_load_buttons(True, False, "'2.5' hung nothing")
        console.hang("2,5")
        console.expect_load_buttons(False, True, "'2,5' hung")

    def test_9_uninstalls_silently_and_leaves_nothing(self):
        self.assertEqual(self.wine(os.path.join(self.folder, "Uninstall.exe"), "/S").returncode, 0,
                         "the uninstaller's exit status")
        # NSIS's uninstaller copies itself away and returns at once: wait for the removal to end.
        eventually(lambda: not os.path.exists(self.folder), what="no file of the program left",
                   shown=lambda _: os.listdir(self.folder) if os.path.exists(self.folder) else "none")
        self.assertFalse(os.path.exists(self.menu), "a Start menu entry left")
        self.assertEqual(self.registry_mentions(), [], "registry keys that name the program")
