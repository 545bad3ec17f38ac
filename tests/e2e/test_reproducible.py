"""The Windows packages made twice from one build tree, into another folder at another time: the files that
either package installs are the same bytes (strip writes SOURCE_DATE_EPOCH, not the time, into each PE
file), and the Windows Installer package has the same product and package codes (they come from what it
holds, and nothing of the build's folder or of chance goes into it). And the program built again from a
fresh copy of the sources, in another folder, installs the same bytes."""
import filecmp
import glob
import os
import re
import shutil
import unittest

from harness import settings
from harness.processes import Processes

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class ReproduciblePackages(unittest.TestCase):
    def setUp(self):
        self.processes = Processes()
        self.addCleanup(self.processes.close)

    def cached(self, name):
        with open(os.path.join(settings.options.build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
            return re.search(rf"^{name}:\w+=(.*)$", cache.read(), re.M).group(1)

    def staged(self, build):
        tree, = glob.glob(os.path.join(build, "_CPack_Packages", "win64", "NSIS", "mostkran-*-win64"))
        return tree

    def made(self, build):
        """The package's staged tree (what the installer carries), the files the package installs, and its codes."""
        package, = glob.glob(os.path.join(build, "*-win64.msi"))
        staged = self.staged(build)
        extracted = self.processes.path("extracted-" + os.path.basename(build))
        os.makedirs(extracted)
        self.processes.run_ok(["msiextract", "-C", extracted, package])
        properties = self.processes.run_ok(["msiinfo", "export", package, "Property"])
        summary = self.processes.run_ok(["msiinfo", "suminfo", package])
        codes = (re.search(r"^ProductCode\t(.*)$", properties, re.M).group(1),
                 re.search(r"^Revision number \(UUID\): (.*)$", summary, re.M).group(1))
        return staged, extracted, codes

    def differences(self, one, other):
        """The files that differ between two trees, or that only one holds."""
        comparison = filecmp.dircmp(one, other)
        found = []

        def walk(level, path):
            found.extend(os.path.join(path, name) for name in level.left_only + level.right_only + level.funny_files)
            # By content: dircmp compares by size and time only.
            found.extend(os.path.join(path, name) for name in level.common_files
                         if not filecmp.cmp(os.path.join(level.left, name), os.path.join(level.right, name),
                                            shallow=False))
            for name, sub in level.subdirs.items():
                walk(sub, os.path.join(path, name))
        walk(comparison, "")
        return sorted(found)

    def test_two_packagings_install_the_same_bytes(self):
        again = self.processes.path("again")
        self.processes.run_ok(["cpack", "-B", again], cwd=settings.options.build_dir)
        first, second = self.made(settings.options.build_dir), self.made(again)
        with self.subTest("what the installer carries"):
            self.assertEqual(self.differences(first[0], second[0]), [])
        with self.subTest("what the Windows Installer package installs"):
            self.assertEqual(self.differences(first[1], second[1]), [])
        with self.subTest("the product and package codes"):
            self.assertEqual(first[2], second[2])

    def test_another_build_installs_the_same_bytes(self):
        """The sources copied anew (their files of this moment), configured and built in another folder, and
        installed as cpack stages them."""
        copy = self.processes.path("sources")
        # Every file but the builds' and git's, without their times.
        shutil.copytree(SOURCE, copy, copy_function=shutil.copyfile,
                        ignore=lambda folder, _: {"build", ".git"} if folder == SOURCE else set())
        kit = {"MOSTKRAN_WINDOWS_KIT": self.cached("CMAKE_PREFIX_PATH"),
               "SOURCE_DATE_EPOCH": self.cached("MOSTKRAN_SOURCE_DATE_EPOCH")}
        self.processes.run_ok(["cmake", "--preset", "windows"], cwd=copy, extra_environment=kit)
        build = os.path.join(copy, "build", "windows")
        self.processes.run_ok(["cmake", "--build", build, "--target", "mostkran", "running_check"], timeout=1800)
        installed = self.processes.path("installed")
        self.processes.run_ok(["cmake", "--install", build, "--strip", "--prefix", installed])
        with self.subTest("what the installer carries"):
            self.assertEqual(self.differences(self.staged(settings.options.build_dir), installed), [])
        # The package's custom action, stripped as the package strips it.
        running_check = os.path.join(build, "packaging", "running_check.dll")
        self.processes.run_ok([self.cached("CMAKE_STRIP"), "--strip-unneeded", running_check],
                              extra_environment={"SOURCE_DATE_EPOCH": kit["SOURCE_DATE_EPOCH"]})
        packed = os.path.join(settings.options.build_dir, "_CPack_Packages", "win64", "NSIS", "msi",
                              "running_check.dll")
        with self.subTest("the package's custom action"):
            self.assertTrue(filecmp.cmp(running_check, packed, shallow=False), "running_check.dll differs")
