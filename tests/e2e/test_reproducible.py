"""The Windows packages made twice from one build tree, into another folder at another time: the files that
either package installs are the same bytes (strip writes SOURCE_DATE_EPOCH, not the time, into each PE
file), and the Windows Installer package has the same product and package codes (they come from what it
holds, and nothing of the build's folder or of chance goes into it). And the program built again from a
fresh copy of the sources, in another folder, installs the same bytes. Signed (MOSTKRAN_SIGN_PFX), the
files are signed at the build's time, and so alike; with a timestamp server named, whose countersignature
differs each time, they are compared with their signatures set aside."""
import filecmp
import glob
import os
import re
import shutil
import unittest

from harness import msi, settings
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
        return staged, extracted, msi.codes(self.processes, package)

    def signed_as_the_build_signs(self, files):
        """Files built here signed as the packages sign theirs, where they are signed."""
        if os.environ.get("MOSTKRAN_SIGN_PFX"):
            self.processes.run_ok(["bash", os.path.join(SOURCE, "packaging", "windows", "sign"), *files],
                                  extra_environment={"SOURCE_DATE_EPOCH": self.cached("MOSTKRAN_SOURCE_DATE_EPOCH")})

    @staticmethod
    def countersigned():
        return bool(os.environ.get("MOSTKRAN_SIGN_PFX") and os.environ.get("MOSTKRAN_SIGN_TIMESTAMP"))

    def set_aside(self, file):
        """A signed file's signature taken out, in place."""
        self.processes.run_ok(["osslsigncode", "remove-signature", "-in", file, "-out", file + ".bare"])
        os.replace(file + ".bare", file)

    def comparable(self, tree):
        """The tree, or where a timestamp server countersigned its files, a copy with their signatures set
        aside."""
        if not self.countersigned():
            return tree
        copy = self.processes.path("unsigned-" + os.path.basename(tree.rstrip(os.sep)))
        shutil.copytree(tree, copy)
        for file in self.pe_files(copy):
            self.set_aside(file)
        return copy

    def same_file(self, one, other):
        if self.countersigned():
            copies = []
            for index, file in enumerate((one, other)):
                copies.append(self.processes.path(f"unsigned-{index}-" + os.path.basename(file)))
                shutil.copyfile(file, copies[-1])
                self.set_aside(copies[-1])
            one, other = copies
        return filecmp.cmp(one, other, shallow=False)

    @staticmethod
    def pe_files(tree):
        return [os.path.join(top, name) for top, _, names in os.walk(tree) for name in names
                if re.search(r"\.(exe|dll)$", name, re.I)]

    def differences(self, one, other):
        """The files that differ between two trees, or that only one holds, their signatures set aside where
        a timestamp server countersigned them."""
        one, other = self.comparable(one), self.comparable(other)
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
        self.signed_as_the_build_signs(self.pe_files(installed))
        with self.subTest("what the installer carries"):
            self.assertEqual(self.differences(self.staged(settings.options.build_dir), installed), [])
        # The package's custom action, stripped as the package strips it.
        running_check = os.path.join(build, "packaging", "running_check.dll")
        self.processes.run_ok([self.cached("CMAKE_STRIP"), "--strip-unneeded", running_check],
                              extra_environment={"SOURCE_DATE_EPOCH": kit["SOURCE_DATE_EPOCH"]})
        self.signed_as_the_build_signs([running_check])
        packed = os.path.join(settings.options.build_dir, "_CPack_Packages", "win64", "NSIS", "msi",
                              "running_check.dll")
        with self.subTest("the package's custom action"):
            self.assertTrue(self.same_file(running_check, packed), "running_check.dll differs")
