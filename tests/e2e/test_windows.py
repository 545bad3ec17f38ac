"""The Windows installer under Wine, in a fresh prefix of its own, in a real X server under openbox: it
installs silently, carries exactly the DLLs its programs import and registers the program and its
uninstaller; the installed program, fresh for each scenario, is driven through X input and read from the
screen (Wine has no screen reader's bus): the window, its thirteen controls, the keys, the load, the
capacity warning, long pasted masses, the error box, the decimal comma of a Russian Windows; then the
uninstall command that Windows lists, run as a deployment tool runs it, removes it, leaves no file and no
registry key behind and reports so. The same for the Windows Installer package, and for the two packages
crossed. The scenarios run in the order of their numbers."""
import glob
import os
import re
import subprocess
import unittest

from harness import settings
from harness.console import FIVE_T_LONG, TWENTY_T_LONG
from harness.pe import file_version
from harness.processes import Processes
from harness.program import Program
from harness.waiting import eventually
from harness.wine_console import WineConsole, drawn_places
from harness.xserver import XServer

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# The installer's exit code when a newer version is installed.
NEWER_INSTALLED = 4
# A Windows Installer package's exit code, as Wine hands on its low byte: 1603, a failed installation.
MSI_FAILED = 1603 & 0xFF


def version_of(installer):
    """The numeric version that Windows is told, from the file's name: a local rebuild's 1.0.0+local1 is
    1.0.0 there."""
    return re.search(r"-([\d.]+)(?:\+[^-]*)?-win64\.(exe|msi)$", installer).group(1)


def RED(r, g, b):  # the stop icon's
    return r > 178 and g < 90 and b < 90


def YELLOW(r, g, b):  # a warning icon's
    return r > 178 and g > 153 and b < 90


class InWine(unittest.TestCase):
    """A fresh Wine prefix for a class of scenarios, in a real X server under openbox."""
    windows_folder = r"C:\Program Files\mostkran"

    @classmethod
    def setUpClass(cls):
        cls.processes = processes = Processes()
        # Ends what it started even where the rest of the set-up fails.
        cls.addClassCleanup(processes.close)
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
        processes.use_wine(prefix, LOCPATH=locales)
        cls.wine("wineboot", "--init")
        cls.folder = os.path.join(prefix, "drive_c", *cls.windows_folder.split("\\")[1:])
        temp = cls.processes.run(["wine", "cmd", "/c", "echo %TEMP%"]).stdout.strip()
        cls.temp = cls.processes.run(["winepath", "-u", temp]).stdout.strip()
        # The Start menu for every user, and the one of the user: Wine's Windows Installer puts a package's
        # shortcuts into the user's, whatever ALLUSERS says.
        cls.menus = [os.path.join(prefix, "drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs"),
                     os.path.join(prefix, "drive_c", "users", os.environ.get("USER", "root"), "AppData", "Roaming",
                                  "Microsoft", "Windows", "Start Menu", "Programs")]

    @classmethod
    def wine(cls, *argv):
        """A Windows command to its end, and Wine's processes after it."""
        result = cls.processes.run(["wine", *argv], timeout=300)
        cls.wine_ended()
        return result

    @classmethod
    def wine_ended(cls):
        """Waits for every process of the prefix to end (an uninstaller's copy of itself, say)."""
        try:
            cls.processes.run(["wineserver", "-w"], timeout=60)
        except subprocess.TimeoutExpired:
            running = cls.processes.run(["ps", "-eo", "args"]).stdout
            raise AssertionError("Wine's processes did not end: " +
                                 ", ".join(line for line in running.splitlines() if ".exe" in line.lower()))

    def as_typed(self, command_line):
        """argv for Wine that hands Windows the command line as typed at a prompt, unquoted: the uninstaller
        takes _?= only so."""
        batch = self.processes.path("typed.bat")
        with open(batch, "w", encoding="utf-8") as typed:
            typed.write(f"@{command_line}\r\n@exit /b %errorlevel%\r\n")
        return ["wine", "cmd", "/c", self.processes.run(["winepath", "-w", batch]).stdout.strip()]

    def run_registered(self, name, **options):
        """The entry's command (QuietUninstallString, say) as a deployment tool runs it: to its end, with its exit
        code; Wine's processes are not waited for, since Wine's server stays while the program runs."""
        command = self.uninstall_entry()[name]
        return self.processes.run(self.as_typed(command), timeout=300, **options).returncode

    def assertRemovedByTheRegisteredCommand(self):
        """QuietUninstallString ends with 0 once the folder is gone, leaves %TEMP% as it was, and no registry key
        names the program."""
        temp = self.temp_files()
        self.assertEqual(self.run_registered("QuietUninstallString"), 0, "the exit status")
        # Done when it returns.
        self.assertFalse(os.path.exists(self.folder), "the program's folder left")
        self.assertEqual(self.temp_files(), temp, "%TEMP%")
        self.wine_ended()
        self.assertEqual(self.registry_mentions(), [], "registry keys that name the program")

    def temp_files(self):
        """What %TEMP% holds, folders included."""
        return sorted(os.path.relpath(os.path.join(top, name), self.temp)
                      for top, folders, names in os.walk(self.temp) for name in folders + names)

    def msiexec_logged(self, *argv):
        """msiexec to its end, silent, with its verbose log: the exit code and the log's bytes (in the ANSI code page
        or in UTF-16, as the Windows Installer chooses)."""
        log = os.path.join(self.processes.environment["WINEPREFIX"], "drive_c", "msiexec.log")
        ran = self.processes.run(["wine", "msiexec", *argv, "/qn", "/l*v", r"C:\msiexec.log"], timeout=300)
        with open(log, "rb") as written:
            said = written.read()
        os.remove(log)
        return ran.returncode, said

    def msiexec_into(self, package):
        """msiexec, silent, into the class's folder, as an administrator types it: the folder quoted after
        INSTALLDIR= (Wine 10's msiexec refuses the argument quoted whole, with 1639)."""
        windows_package = self.processes.run(["winepath", "-w", package]).stdout.strip()
        typed = f'msiexec /i "{windows_package}" INSTALLDIR="{self.windows_folder}" /qn'
        status = self.processes.run(self.as_typed(typed), timeout=300).returncode
        self.wine_ended()
        return status

    def assertSays(self, log, text, what):
        self.assertTrue(any(text.encode(coding) in log for coding in ("cp1251", "utf-16-le")), what)

    def assertRefusedBy(self, log, detected, message):
        """The log shows the installation ended by the launch condition on the property found; Wine's Windows
        Installer does not write the condition's message into the log, as Windows' does: the package holds it."""
        text = log.decode("utf-16-le") if log.startswith(b"\xff\xfe") else log.decode("cp1251", "replace")
        self.assertRegex(text, rf"Property\(S\): {detected} = \S", "the property that detects it")
        started = re.findall(r"^Action start [\d:]+: (\w+)\.", text, re.M)
        self.assertEqual(started[-1:], ["LaunchConditions"], "the last action started")
        conditions = self.processes.run_ok(["msiinfo", "export", settings.options.package, "LaunchCondition"])
        self.assertRegex(conditions, rf"{detected}\t{re.escape(message)}", "the condition's message")

    def registry_mentions(self):
        """The registry's keys that name the program."""
        found = []
        for hive in glob.glob(os.path.join(self.processes.environment["WINEPREFIX"], "*.reg")):
            with open(hive, encoding="utf-8", errors="replace") as text:
                found += [line.split("]")[0] + "]" for line in text if re.match(r"^\[.*mostkran", line, re.I)]
        return found

    def entries(self):
        """Windows' list of programs: {key: {name: text}}, read from the running registry (Wine writes its files
        only when it ends)."""
        said = self.processes.run(["wine", "reg", "query", UNINSTALL, "/s"]).stdout
        found, key = {}, None
        for line in said.splitlines():
            if line.startswith("HKEY_"):
                key = line.rsplit("\\", 1)[-1]
            elif key and re.match(r"^\s+\w+\s+REG_\w+", line):
                name, _, value = re.match(r"^\s+(\w+)\s+(REG_\w+)\s*(.*?)\s*$", line).groups()
                found.setdefault(key, {})[name] = value
        return {key: values for key, values in found.items() if values.get("Publisher") == "The mostkran authors"}

    def uninstall_entry(self):
        """The values of the program's one entry in Windows' list of programs, or nothing."""
        entries = list(self.entries().values())
        self.assertLessEqual(len(entries), 1, "entries of the program in Windows' list")
        return entries[0] if entries else {}

    def installed(self):
        """What an installation consists of: its files, its Start menu entry, its entry in Windows' list (read
        from the running registry: Wine writes its files only when it ends)."""
        files = sorted(os.path.relpath(os.path.join(top, name), self.folder)
                       for top, _, names in os.walk(self.folder) for name in names)
        return files, self.shortcuts(), self.uninstall_entry()

    def shortcuts(self, menus=None):
        """The program's entries in the Start menus, by name."""
        return sorted(name for menu in (menus or self.menus) if os.path.isdir(menu) for name in os.listdir(menu)
                      if "кран" in name.lower() or "mostkran" in name.lower())

    def answer_the_box(self, process, key):
        """The box the installer or uninstaller shows while the program runs, answered with the key."""
        def captions():
            return {w: n for w, n in self.x.visible_windows().items()
                    if not n.startswith("Мостовой кран(") and n != "mostkran"}
        boxes = eventually(captions, what="the box asking to close the program", shown=lambda _: "none")
        box = next(iter(boxes))
        self.processes.run(["xdotool", "windowactivate", "--sync", str(box)], timeout=10)
        self.x.keys(key)
        return box

    def start_program(self, lang="en_US.UTF-8"):
        program = Program(self.x, ["wine", "mostkran.exe"], extra_environment={"LANG": lang}, cwd=self.folder)
        self.addCleanup(self.close_program, program)
        self.diagnostics = lambda: "the program said:\n" + program.output()
        eventually(self.x.focused_window, lambda window: window == program.window, what="the window active")
        return WineConsole(program)

    def close_program(self, program):
        self.processes.run(["xdotool", "windowactivate", "--sync", str(program.window)], timeout=10)
        self.x.keys("alt+F4")
        eventually(lambda: not program.running(), what="the program to end on Alt+F4")
        self.wine_ended()


class WindowsInstaller(InWine):
    """The NSIS installer, and the installed program driven through X."""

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

    def test_01_installs_silently(self):
        self.assertEqual(self.wine(settings.options.installer, "/S").returncode, 0, "the installer's exit status")
        with self.subTest("the program is under Program Files, and alone in the Start menu"):
            self.assertTrue(os.path.isfile(os.path.join(self.folder, "mostkran.exe")))
            self.assertEqual(self.shortcuts(self.menus[:1]), ["Мостовой кран.lnk"], "the Start menu for every user")
        entry = self.uninstall_entry()
        with self.subTest("Windows lists the program with its uninstaller, place, size and publisher"):
            self.assertIn(r'""C:\Program Files\mostkran\Uninstall.exe" _?=C:\Program Files\mostkran&',
                          entry.get("UninstallString"))
            self.assertIn(r'""C:\Program Files\mostkran\Uninstall.exe" /S _?=C:\Program Files\mostkran&',
                          entry.get("QuietUninstallString"))
            self.assertEqual(entry.get("InstallLocation"), r"C:\Program Files\mostkran")
            self.assertEqual(entry.get("Publisher"), "The mostkran authors")
            self.assertEqual(entry.get("DisplayVersion"), version_of(settings.options.installer))
            self.assertGreater(int(entry.get("EstimatedSize", "0"), 16), 10000, "EstimatedSize, in kB")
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
        version = version_of(settings.options.installer) + ".0"
        for pe in (settings.options.installer, os.path.join(self.folder, "Uninstall.exe"),
                   os.path.join(self.folder, "mostkran.exe")):
            with self.subTest(f"{os.path.basename(pe)} has the version resource {version}"):
                self.assertEqual(file_version(pe), version)

    def test_02_the_installed_console(self):
        console = self.start_program()
        self.assertEqual(self.x.text_property(console.program.window, "_NET_WM_NAME"),
                         "Мостовой кран(грузоподъёмность 10 т)")
        ox, oy = console.program.origin
        shot = self.x.screenshot()
        background, places = drawn_places(shot, (ox, oy))
        for name, (left, top, width, height), drawn in places:
            with self.subTest(f"the {name} is drawn at {left},{top} {width}x{height}"):
                self.assertTrue(drawn, f"only the window's colour {background} there")
        console.expect_dot(0, 0)
        console.expect_load_buttons(False, False, "the load buttons disabled at start")

    def test_03_keys_drive_the_crane(self):
        console = self.start_program()
        console.keys("Return")
        console.drive_with_keys()

    def test_04_the_capacity_warning_shows_no_icon(self):
        console = self.start_program()
        console.enter_cabin_and_lower_the_hook()
        console.hang("10001")
        self.box_showing(console, None)
        # Pasted: 20 t written with an exponent beyond what MinGW's C library reads (20,004 characters).
        console.hang(TWENTY_T_LONG, paste=True)
        self.box_showing(console, None)
        console.expect_load_buttons(True, False, "nothing hung")

    def test_05_the_error_box_shows_the_stop_icon(self):
        console = self.start_program()
        console.enter_cabin_and_lower_the_hook()
        console.hang("abc")
        self.box_showing(console, "stop")
        console.expect_load_buttons(True, False, "nothing hung")

    def test_06_a_pasted_mass_with_a_long_exponent_hangs(self):
        console = self.start_program()
        console.enter_cabin_and_lower_the_hook()
        console.hang(FIVE_T_LONG, paste=True)
        console.expect_load_buttons(False, True, "5 t pasted with the exponent -25000 hung")

    def test_07_a_russian_windows_writes_a_decimal_comma(self):
        console = self.start_program("ru_RU.UTF-8")
        console.enter_cabin_and_lower_the_hook()
        console.hang("2.5")
        self.box_showing(console, "stop")
        console.expect_load_buttons(True, False, "'2.5' hung nothing")
        console.hang("2,5")
        console.expect_load_buttons(False, True, "'2,5' hung")

    def test_08_nothing_changes_while_the_program_runs(self):
        self.start_program()
        before = self.installed()
        installer = self.processes.run(["winepath", "-w", settings.options.installer]).stdout.strip()
        # Silent: the exit code 2 at once. Wine's server stays while the program runs: each command is waited
        # for, not Wine.
        with self.subTest("the installer, silent"):
            self.assertEqual(self.processes.run(self.as_typed(f'"{installer}" /S'), timeout=300).returncode, 2,
                             "the exit code")
            self.assertEqual(self.installed(), before, "the installation")
        with self.subTest("QuietUninstallString"):
            self.assertEqual(self.run_registered("QuietUninstallString"), 2, "the exit code")
            self.assertEqual(self.installed(), before, "the installation")
        # Asked: Retry while the program still runs asks again; Cancel ends with nothing changed.
        for command in (f'"{installer}"', before[2]["UninstallString"]):
            with self.subTest(command + ", answered"):
                process = self.processes.start(self.as_typed(command), log="asked.log")
                first = self.answer_the_box(process, "Return")
                eventually(lambda: not self.x.viewable(first), what="the box answered Retry to close")
                self.answer_the_box(process, "Escape")
                self.assertEqual(eventually(process.poll, lambda code: code is not None, what="it to end"), 2,
                                 "the exit code after Cancel")
                self.assertEqual(self.installed(), before, "the installation")

    def test_09_a_newer_version_replaces_the_installed_one(self):
        newer = settings.options.newer_installer
        if not newer:
            self.skipTest("no newer installer given")
        for installer, version in ((newer, version_of(newer)),) * 2:  # an upgrade, then the same again
            with self.subTest(f"{os.path.basename(installer)} over the installed one"):
                self.assertEqual(self.wine(installer, "/S").returncode, 0, "the installer's exit status")
                self.assertEqual(self.uninstall_entry().get("DisplayVersion"), version)
                self.assertEqual(len(self.entries()), 1, "entries in Windows' list")
                self.assertEqual(self.installed()[1], ["Мостовой кран.lnk"])
        with self.subTest("the older installer over the newer installation"):
            before = self.installed()
            self.assertEqual(self.wine(settings.options.installer, "/S").returncode, NEWER_INSTALLED,
                             "the installer's exit status")
            self.assertEqual(self.installed(), before, "the installation")
        self.start_program()

    def test_10_uninstalls_silently_and_leaves_nothing(self):
        self.assertRemovedByTheRegisteredCommand()
        self.assertEqual(self.shortcuts(), [], "Start menu entries left")


class WindowsInstallerPackage(InWine):
    """The Windows Installer package, deployed as an administrator would: msiexec, silent, into a folder of the
    administrator's choice, which the upgrades keep."""
    windows_folder = r"C:\Training Apps\Crane"

    def msiexec(self, *argv):
        return self.wine("msiexec", *argv, "/qn").returncode

    def test_01_installs_silently_for_every_user(self):
        self.assertEqual(self.msiexec_into(settings.options.package), 0, "msiexec's exit status")
        files, menu, entry = self.installed()
        self.assertIn("mostkran.exe", files)
        self.assertEqual(menu, ["Мостовой кран.lnk"])
        self.assertEqual(entry.get("DisplayVersion"), version_of(settings.options.package))
        self.assertEqual(entry.get("InstallLocation"), self.windows_folder + "\\")
        self.start_program()

    def test_02_each_file_row_has_the_files_version(self):
        """The File table gives each PE file the version of its version resource, as the Windows Installer's
        rules for replacing files need; a file without one has none."""
        rows = self.processes.run_ok(["msiinfo", "export", settings.options.package, "File"]).splitlines()[3:]
        extracted = self.processes.path("extracted")
        os.makedirs(extracted)
        self.processes.run_ok(["msiextract", "-C", extracted, settings.options.package])
        shipped = {name: os.path.join(top, name) for top, _, names in os.walk(extracted) for name in names}
        pe_rows = [row.split("\t") for row in rows if re.search(r"\.(exe|dll)\t", row, re.I)]
        self.assertGreaterEqual(len(pe_rows), 10, "PE files in the File table")
        for _, _, name, _, version, *_ in pe_rows:
            with self.subTest(name):
                self.assertEqual(version or None, file_version(shipped[name]))
        running_check = self.processes.path("running_check.dll")
        with open(running_check, "wb") as dll:
            subprocess.run(["msiinfo", "extract", settings.options.package, "Binary.RunningCheck"], stdout=dll,
                           check=True, timeout=60)
        with self.subTest("the custom action's DLL has a version resource"):
            self.assertEqual(file_version(running_check), version_of(settings.options.package) + ".0")

    def test_03_nothing_changes_while_the_program_runs(self):
        """Silent, msiexec fails (1603, not a user's cancel: 66 here) and its log says why."""
        self.start_program()
        before = self.installed()
        for argv in (["/i", settings.options.package], ["/x", settings.options.package]):
            with self.subTest("msiexec " + argv[0]):
                status, log = self.msiexec_logged(*argv)
                self.assertEqual(status, MSI_FAILED, "msiexec's exit status")
                self.assertEqual(self.installed(), before, "the installation")
                self.assertSays(log, "(mostkran.exe)", "the log says that the program runs")

    def test_04_each_newer_package_replaces_the_one_installed(self):
        """1.0.0, then 1.0.1, then 1.1.0: one entry each time, the newest, in the folder first chosen; 1.0.1
        over 1.1.0 is refused."""
        newer, newest = settings.options.newer_package, settings.options.newest_package
        for package in (newer, newest):
            with self.subTest(os.path.basename(package)):
                self.assertEqual(self.msiexec("/i", package), 0, "msiexec's exit status")
                self.assertEqual(self.uninstall_entry().get("DisplayVersion"), version_of(package))
                self.assertEqual(len(self.entries()), 1, "entries in Windows' list")
                self.assertEqual(self.uninstall_entry().get("InstallLocation"), self.windows_folder + "\\")
                self.assertIn("mostkran.exe", self.installed()[0])
        with self.subTest("an older package over a newer one"):
            status, log = self.msiexec_logged("/i", newer)
            self.assertEqual(status, MSI_FAILED, "msiexec's exit status")
            self.assertRefusedBy(log, "WIX_DOWNGRADE_DETECTED",
                                 "Установлена более новая версия программы «Мостовой кран». Ничего не изменено.")
            self.assertEqual(self.uninstall_entry().get("DisplayVersion"), version_of(newest))
            self.assertEqual(len(self.entries()), 1, "entries in Windows' list")
        self.start_program()

    def test_05_removes_silently_leaving_nothing(self):
        self.assertEqual(self.msiexec("/x", settings.options.newest_package), 0, "msiexec's exit status")
        eventually(lambda: not os.path.exists(self.folder), what="no file of the program left",
                   shown=lambda _: os.listdir(self.folder) or "its empty folder")
        self.assertEqual(self.shortcuts(), [], "Start menu entries left")
        self.assertEqual(self.entries(), {}, "entries in Windows' list")
        self.assertEqual(self.registry_mentions(), [], "registry keys that name the program")


class BothPackages(InWine):
    """The installer and the Windows Installer package on one machine: one program, one entry, whichever came
    first. The installer takes over the package's installation, in its folder; the package refuses to install
    over the installer's."""
    windows_folder = r"C:\Training Apps\Crane"

    def test_01_the_installer_takes_over_the_packages_installation(self):
        self.assertEqual(self.msiexec_into(settings.options.package), 0, "msiexec's exit status")
        package_files = self.installed()[0]
        self.assertEqual(self.wine(settings.options.newer_installer, "/S").returncode, 0, "the installer's exit status")
        files, menu, entry = self.installed()
        self.assertEqual(list(self.entries()), ["mostkran"], "the entries in Windows' list")
        self.assertEqual(entry.get("DisplayVersion"), version_of(settings.options.newer_installer))
        self.assertEqual(entry.get("InstallLocation"), self.windows_folder)
        self.assertEqual(files, sorted(package_files + ["Uninstall.exe"]), "the files in the folder")
        self.assertEqual(menu, ["Мостовой кран.lnk"])

    def test_02_the_package_refuses_the_installers_installation(self):
        before = self.installed()
        status, log = self.msiexec_logged("/i", settings.options.package)
        self.assertEqual(status, MSI_FAILED, "msiexec's exit status")
        self.assertRefusedBy(log, "EXE_INSTALLATION", "Программа «Мостовой кран» установлена установщиком (.exe).")
        self.assertEqual(self.installed(), before, "the installation")

    def test_03_the_installer_goes_where_D_says(self):
        elsewhere = r"C:\Crane"
        self.assertEqual(self.wine(settings.options.newer_installer, "/S", "/D=" + elsewhere).returncode, 0,
                         "the installer's exit status")
        self.assertFalse(os.path.exists(self.folder), "the former folder left")
        type(self).folder = os.path.join(self.processes.environment["WINEPREFIX"], "drive_c", "Crane")
        files, _, entry = self.installed()
        self.assertIn("mostkran.exe", files)
        self.assertEqual(entry.get("InstallLocation"), elsewhere)

    def test_04_the_registered_command_removes_it(self):
        self.assertRemovedByTheRegisteredCommand()
        self.assertEqual(self.entries(), {}, "entries in Windows' list")
