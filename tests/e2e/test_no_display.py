"""The real program where no window system can be reached: it says what is missing in one line on its
error output and ends with status 1, never an abort or a core dump."""
import os
import subprocess
import tempfile
import unittest

from harness import settings

UNKNOWN = "mostkran: no window system 'nosuch': Qt has no such platform plugin"


class WithoutADisplay(unittest.TestCase):
    def ends_saying(self, said, argv=(), remove=(), **environment):
        env = {k: v for k, v in os.environ.items() if k not in remove}
        env.update(environment)
        result = subprocess.run([settings.program(), *argv], env=env, capture_output=True,
                                text=True, timeout=60)
        self.assertEqual((result.returncode, result.stderr.strip(), result.stdout), (1, said, ""))

    def test_no_display_at_all(self):
        self.ends_saying("mostkran: no display: set DISPLAY or WAYLAND_DISPLAY",
                         remove=("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"))

    def test_a_window_system_asked_for_without_its_display(self):
        # Wayland's default socket looked for in a runtime folder that has none.
        with tempfile.TemporaryDirectory() as runtime:
            for platform, variable, other in (("wayland", "WAYLAND_DISPLAY", {"DISPLAY": ":65000"}),
                                              ("xcb", "DISPLAY", {"WAYLAND_DISPLAY": "wayland-65000"})):
                with self.subTest(platform=platform):
                    self.ends_saying(f"mostkran: no display: set {variable}", remove=("DISPLAY", "WAYLAND_DISPLAY"),
                                     QT_QPA_PLATFORM=platform, XDG_RUNTIME_DIR=runtime, **other)

    def test_an_unknown_platform(self):
        self.ends_saying(UNKNOWN, QT_QPA_PLATFORM="nosuch")

    def test_an_unknown_platform_on_the_command_line(self):
        self.ends_saying(UNKNOWN, ["-platform", "nosuch"], remove=("QT_QPA_PLATFORM",))

    def test_a_display_nobody_answers(self):
        self.ends_saying("mostkran: cannot connect to the display :65000",
                         remove=("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"), DISPLAY=":65000")
