"""The Windows packages made twice from one build tree, into another folder at another time: the files that
either package installs are the same bytes (strip writes SOURCE_DATE_EPOCH, not the time, into each PE
file), and the Windows Installer package has the same product and package codes (they come from what it
holds, and nothing of the build's folder or of chance goes into it)."""
import filecmp
import glob
import os
import re
import unittest

from harness import settings
from harness.processes import Processes


class ReproduciblePackages(unittest.TestCase):
    def setUp(self):
        self.processes = Processes()
        self.addCleanup(self.processes.close)

    def made(self, build):
        """The package's staged tree (what the installer carries), the files the package installs, and its codes."""
        package, = glob.glob(os.path.join(build, "*-win64.msi"))
        staged, = glob.glob(os.path.join(build, "_CPack_Packages", "win64", "NSIS", "mostkran-*-win64"))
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
