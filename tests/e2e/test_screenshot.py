"""The README's picture is today's program: photographed again, the same pixels, where the machine has the Qt
and font packages the picture was drawn with. Debian 13's Qt has its own picture (tests/fixtures), so that
a change to what the window shows fails there too; other versions draw otherwise: skipped."""
import os
import subprocess
import unittest

from harness import settings
from harness.picture import SOURCE, drawn_with, photograph, picture_of_this_qt
from harness.processes import Processes


class ReadmePicture(unittest.TestCase):
    def test_the_picture_is_what_the_program_draws(self):
        picture = picture_of_this_qt()
        if not os.path.exists(picture):
            self.skipTest(f"no picture drawn with this machine's Qt ({drawn_with()!r}): tools/screenshot draws "
                          f"{os.path.relpath(picture, SOURCE)}")
        noted = subprocess.run(["identify", "-format", "%c", picture], capture_output=True, text=True).stdout
        if noted != drawn_with():
            self.skipTest(f"the picture was drawn with {noted!r}, this machine has {drawn_with()!r}")
        processes = Processes()
        self.addCleanup(processes.close)
        shot = processes.path("shot.png")
        photograph(processes, settings.program(), shot)
        # ImageMagick 6 (Debian 12) says how many pixels differ; 7 (Debian 13) adds the share in brackets.
        differing = subprocess.run(["compare", "-metric", "AE", picture, shot, "null:"], capture_output=True,
                                   text=True).stderr.split()[0]
        self.assertEqual(differing, "0", f"pixels that differ from {os.path.relpath(picture, SOURCE)}: the window "
                         "draws otherwise now; tools/screenshot draws the picture again")
