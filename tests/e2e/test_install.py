"""What the build installs. The tree: tools/install into a temporary prefix; the desktop entry and the
AppStream metainfo pass their validators, every file is where the desktop looks for it, the installed
program's window names its desktop entry (X11 class, Wayland app id), and tools/uninstall leaves the prefix
as it was. The package: dpkg-buildpackage on a copy of the tree; lintian accepts the source and the binary,
the package's metadata, its files and the binary's hardening (hardening-check) are checked, and a second
build elsewhere, with other settings, gives the same bytes (diffoscope says what differs where it does not)."""
import email.utils
import gzip
import hashlib
import os
import re
import shutil
import sys
import time
import unittest

from harness import settings
from harness.processes import Processes
from harness.program import Program
from harness.xserver import XServer

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAME = "mostkran"
ID = "ru.mostkran." + NAME
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
INSTALLED = [f"bin/{NAME}", f"share/applications/{ID}.desktop", f"share/metainfo/{ID}.metainfo.xml",
             f"share/icons/hicolor/scalable/apps/{ID}.svg", f"share/doc/{NAME}/copyright",
             f"share/doc/{NAME}/changelog.gz", f"share/man/man1/{NAME}.1.gz", f"share/man/ru/man1/{NAME}.1.gz",
             *[f"share/icons/hicolor/{size}x{size}/apps/{ID}.png" for size in ICON_SIZES]]


def tree(prefix):
    return sorted(os.path.relpath(os.path.join(top, name), prefix)
                  for top, folders, files in os.walk(prefix) for name in folders + files)


class Base(unittest.TestCase):
    def setUp(self):
        self.processes = Processes()
        self.addCleanup(self.processes.close)

    def says_only(self, allowed, argv):
        """What a checker said, but the lines matching the allowed pattern, is nothing."""
        result = self.processes.run(argv, timeout=600)
        said = [line for line in (result.stdout + result.stderr).splitlines() if not re.search(allowed, line)]
        self.assertEqual(said, [], " ".join(argv))


class InstallTree(Base):
    def test_installs_where_the_desktop_looks_and_uninstalls(self):
        prefix = self.processes.path("usr")
        # What other software has there before: a directory of its own, and an empty one the install uses.
        os.makedirs(os.path.join(prefix, "bin"))
        os.makedirs(os.path.join(prefix, "share", "applications"))
        open(os.path.join(prefix, "share", "applications", "other.desktop"), "w").close()
        before = tree(prefix)
        build = {"BUILD_DIR": settings.options.build_dir}
        self.processes.run_ok([os.path.join(SOURCE, "tools", "install"), prefix], extra_environment=build)
        for file in INSTALLED:
            with self.subTest(f"installs {file}"):
                self.assertTrue(os.path.isfile(os.path.join(prefix, file)))
        program = os.path.join(prefix, "bin", NAME)
        with self.subTest("the program is executable and has no RUNPATH"):
            self.assertTrue(os.access(program, os.X_OK))
            self.assertNotRegex(self.processes.run_ok(["readelf", "-d", program]), "RPATH|RUNPATH")
        entry = os.path.join(prefix, "share", "applications", ID + ".desktop")
        with self.subTest("desktop-file-validate says nothing"):
            self.says_only("^$", ["desktop-file-validate", entry])
        with self.subTest("appstreamcli validate --pedantic: only the Cyrillic capitals it cannot read"):
            # appstream reads a capital only in Latin script: the Russian summary and description start with
            # one. Before 1.0 it did not know the developer tag, which replaced developer_name.
            self.says_only("^$|first-word-not-capitalized|unknown-tag developer$|Validation was successful",
                           ["appstreamcli", "validate", "--pedantic", "--no-net",
                            os.path.join(prefix, "share", "metainfo", ID + ".metainfo.xml")])
        with self.subTest("the metainfo's release is the changelog's top entry, its version and its day"):
            changelog = {field: self.processes.run_ok(["dpkg-parsechangelog", "-S", field], cwd=SOURCE).strip()
                         for field in ("Version", "Date")}
            day = "{:04}-{:02}-{:02}".format(*email.utils.parsedate_tz(changelog["Date"])[:3])
            with open(os.path.join(prefix, "share", "metainfo", ID + ".metainfo.xml"), encoding="utf-8") as file:
                self.assertIn(f'<release version="{changelog["Version"]}" date="{day}"/>', file.read())
        lines = open(entry, encoding="utf-8").read().splitlines()
        for line in ("Name=Мостовой кран", "Categories=Education;", "Icon=" + ID):
            with self.subTest(f"the desktop entry has {line}"):
                self.assertIn(line, lines)
        for size in ICON_SIZES:
            with self.subTest(f"the icon {size}x{size} is that size"):
                icon = os.path.join(prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps", ID + ".png")
                self.assertEqual(self.processes.run_ok(["identify", "-format", "%wx%h", icon]), f"{size}x{size}")

        with self.subTest("the window's X11 class is the entry's StartupWMClass"):
            x = XServer(self.processes)
            window = Program(x, [program]).window
            wm_class = re.findall(r'"([^"]*)"', x.property(window, "WM_CLASS"))[-1]
            self.assertIn("StartupWMClass=" + wm_class, lines)
        with self.subTest("under Wayland the app id names the entry"):
            self.processes.run_ok([sys.executable, os.path.join(SOURCE, "tests", "e2e", "run.py"), "wayland",
                                   "--program", program, "--desktop-entry", entry])

        # Uninstalled, the tree is as it was, but for what other software put since into a directory the
        # install made.
        open(os.path.join(prefix, "share", "man", "ru", "man1", "other.1.gz"), "w").close()
        self.processes.run_ok([os.path.join(SOURCE, "tools", "uninstall")], extra_environment=build)
        expected = sorted(before + ["share/man", "share/man/ru", "share/man/ru/man1", "share/man/ru/man1/other.1.gz"])
        self.assertEqual(tree(prefix), expected,
                         "uninstall removes the files and the directories the install made, and nothing else")


class DebianPackage(Base):
    """The package as Debian builds it: dpkg-buildpackage on a copy of the tree, then once more elsewhere."""

    def build(self, folder, environment, *options, umask="022"):
        """The source copied into folder/mostkran (with a developer's build tree and version control's folder
        of its own) and built there; the folder's files, by name."""
        source = os.path.join(folder, NAME)
        shutil.copytree(SOURCE, source, ignore=lambda top, names: [
            name for name in names if top == SOURCE and re.match(r"\.git$|build|obj-", name)])
        for planted in ("build/dev/CMakeCache.txt", ".git/HEAD"):
            os.makedirs(os.path.dirname(os.path.join(source, planted)), exist_ok=True)
            open(os.path.join(source, planted), "w").close()
        jobs = f"parallel={os.cpu_count()}"
        build_options = " ".join(filter(None, [environment.get("DEB_BUILD_OPTIONS"), jobs]))
        environment = dict(environment, DEB_BUILD_OPTIONS=build_options)
        started = time.monotonic()
        built = self.processes.run(["sh", "-c", f'umask {umask} && exec "$@"', "sh", "dpkg-buildpackage", "-us", "-uc",
                                    *options], cwd=source, extra_environment=environment, timeout=1200)
        if built.returncode != 0:
            said = built.stdout + built.stderr
            # A headless test that failed in the build is named, not only the make target that ran it.
            failed = re.findall(r"^\s*\d+ - (\S+) \(", said.split("The following tests FAILED:")[-1], re.M)
            cause = f"the package's build ran tests that failed: {', '.join(failed)}" if failed else "it failed"
            self.fail(f"dpkg-buildpackage in {folder}: {cause}\n{said[-6000:]}")
        print(f"\n  dpkg-buildpackage {' '.join(options)} in {folder}: {time.monotonic() - started:.0f} s", flush=True)
        return {name: os.path.join(folder, name) for name in os.listdir(folder)}

    def test_a_source_package_that_builds_the_same_package_twice(self):
        first = self.processes.path("first")
        os.makedirs(first)
        built = self.build(first, {"LC_ALL": "C.UTF-8", "TZ": "UTC"})
        architecture = self.processes.run_ok(["dpkg", "--print-architecture"]).strip()
        version = self.processes.run_ok(["dpkg-parsechangelog", "-S", "Version"], cwd=SOURCE).strip()
        deb, dbgsym = (built[f"{name}_{version}_{architecture}.deb"] for name in (NAME, NAME + "-dbgsym"))

        def field(name):
            return self.processes.run_ok(["dpkg-deb", "-f", deb, name]).strip()

        with self.subTest("lintian --pedantic on the source and the binary: nothing above information"):
            self.says_only(r"^$|^running with root privileges|^[IPX]: ",
                           ["lintian", "--pedantic", built[f"{NAME}_{version}_{architecture}.changes"]])
        with self.subTest("the source leaves a developer's build tree and version control's folder out"):
            sources = self.processes.run_ok(["tar", "-tf", built[f"{NAME}_{version}.tar.xz"]]).splitlines()
            self.assertIn(f"{NAME}/debian/rules", sources)
            self.assertEqual([name for name in sources if re.match(rf"{NAME}/(build|\.git)/", name)], [])
        with self.subTest("the package's fields"):
            self.assertEqual(field("Package"), NAME)
            self.assertEqual(field("Section"), "education")
            self.assertEqual(field("Recommends"), "qt6-wayland")
        depends = field("Depends")
        for needed, why in (("libqt6widgets6 (>=", "computed from the binary"), ("libc6 (>=", "the C library"),
                            ("qt6-translations-l10n", "Qt's Russian texts, loaded at run time"),
                            ("fonts-dejavu-extra", "the window font's substitute, loaded at run time")):
            with self.subTest(f"depends on {needed} ({why})"):
                self.assertIn(needed, depends)
        with self.subTest("the package holds what the install does, and nothing else"):
            listed = self.processes.run_ok(["dpkg-deb", "-c", deb]).splitlines()
            files = sorted(line.split()[-1] for line in listed if not line.startswith("d"))
            self.assertEqual(files, sorted(f"./usr/{file}" for file in INSTALLED))
        unpacked = self.processes.path("unpacked")
        self.processes.run_ok(["dpkg-deb", "-x", deb, unpacked])
        binary = os.path.join(unpacked, "usr", "bin", NAME)
        with self.subTest("hardening-check: PIE, stack protector, fortified functions, relro, immediate binding"):
            # Neither Debian 12's nor Debian 13's build flags add x86's control-flow protection or arm64's
            # branch protection, which Debian 13's hardening-check also asks for: the options that leave them
            # out, as this hardening-check names them.
            offered = self.processes.run(["hardening-check", "--help"]).stdout
            exceptions = sorted(set(re.findall(r"--no(?:cfprotection|\w*branch\w*)\b", offered)))
            checked = self.processes.run(["hardening-check", *exceptions, binary])
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        with self.subTest("the binary has no RUNPATH"):
            self.assertNotRegex(self.processes.run_ok(["readelf", "-d", binary]), "RPATH|RUNPATH")
        with self.subTest("the changelog is the source's"):
            with gzip.open(os.path.join(unpacked, "usr", "share", "doc", NAME, "changelog.gz"), "rt") as changelog:
                with open(os.path.join(SOURCE, "debian", "changelog"), encoding="utf-8") as source_changelog:
                    self.assertEqual(changelog.read(), source_changelog.read())
        with self.subTest("the build's folder is named nowhere in the package, nor in its debug symbols"):
            self.processes.run_ok(["dpkg-deb", "-x", dbgsym, unpacked])
            for top, _, names in os.walk(unpacked):
                for name in names:
                    path = os.path.join(top, name)
                    if name.endswith(".debug"):  # its sections compressed
                        self.processes.run_ok(["objcopy", "--decompress-debug-sections", path])
                    with open(path, "rb") as file:
                        self.assertFalse(first.encode() in file.read(), f"{path} names {first}")

        # Elsewhere, later, with other settings and without the tests: the same bytes.
        second = self.processes.path("a-folder-of-another-length")
        os.makedirs(second)
        again = self.build(second, {"LC_ALL": "ru_RU.UTF-8", "LANG": "ru_RU.UTF-8", "TZ": "Asia/Vladivostok",
                                    "DEB_BUILD_OPTIONS": "nocheck"}, "-b", umask="002")
        for name in (os.path.basename(deb), os.path.basename(dbgsym)):
            with self.subTest(f"{name} is the same, built twice"):
                def digest(path):
                    with open(path, "rb") as built_file:
                        return hashlib.sha256(built_file.read()).hexdigest()
                if digest(again[name]) != digest(built[name]):
                    differences = self.processes.run(["diffoscope", "--text", "-", "--max-report-size", "200000",
                                                      built[name], again[name]], timeout=600).stdout
                    self.fail(f"{name} differs between the two builds; diffoscope says:\n{differences}")
