"""The README's picture is today's program: photographed again, the same pixels, where the machine has the Qt
and font packages the picture was drawn with (other versions draw otherwise: skipped)."""
import os
import subprocess
import unittest

from harness import settings
from harness.picture import drawn_with, photograph
from harness.processes import Processes

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class ReadmePicture(unittest.TestCase):
    def test_the_picture_is_what_the_program_draws(self):
        picture = os.path.join(SOURCE, "docs", "screenshot.png")
        noted = subprocess.run(["identify", "-format", "%c", picture], capture_output=True, text=True).stdout
        if noted != drawn_with():
            self.skipTest(f"the picture was drawn with {noted!r}, this machine has {drawn_with()!r}")
        processes = Processes()
        self.addCleanup(processes.close)
        shot = processes.path("shot.png")
        photograph(processes, settings.program(), shot)
        differing = subprocess.run(["compare", "-metric", "AE", picture, shot, "null:"], capture_output=True,
                                   text=True).stderr.strip()
        self.assertEqual(differing, "0", "pixels that differ from docs/screenshot.png")
