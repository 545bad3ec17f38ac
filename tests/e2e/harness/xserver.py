"""A fresh X server for a test, a window manager on it, and what X tells of windows and shows on the
screen: read with xprop, xwininfo and screenshots, driven with xdotool's X input only."""
import os
import re
import subprocess
import time

from .waiting import SLOWNESS, eventually


class Screenshot:
    """The screen's pixels, as X showed them at one moment."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self._rgb = width, height, rgb

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self._rgb[at:at + 3])

    def pixels(self, left, top, width, height):
        """Each pixel of the rectangle as ((x, y), (r, g, b)), row by row."""
        for y in range(top, top + height):
            for x in range(left, left + width):
                yield (x, y), self.pixel(x, y)


class XServer:
    """Xvfb, 1024x768x24, with no window manager until one is started."""

    def __init__(self, processes):
        self.processes = processes
        self.window_manager = None
        if os.environ.get("E2E_WATCH"):  # the display the scenarios were started on, to be watched
            self.display = os.environ["DISPLAY"]
            return
        # On a display of the harness's choice: choosing by itself (-displayfd alone), Xvfb takes no lock file,
        # and two of them were seen on one display. Given one, it locks it, or ends at once where it is taken.
        # Its socket only in /tmp: an abstract one is shared by every root on the machine, and a client in a
        # chroot with its own /tmp reached another root's server through it.
        for attempt in range(50):
            number = 100 + (os.getpid() + attempt) % 800
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            try:
                self.process, _ = processes.start_and_read(
                    ["Xvfb", f":{number}", "-displayfd", "{fd}", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                     "-nolisten", "local"],
                    log=f"xvfb-{number}.log")
                break
            except RuntimeError:  # another took the display first
                continue
        else:
            raise RuntimeError("Xvfb found no free display: " + processes.log(f"xvfb-{number}.log"))
        self.display = f":{number}"
        processes.environment["DISPLAY"] = self.display

    def command(self, *argv, timeout=30):
        """An X client's output, in a UTF-8 locale whatever the test's, so that names read as they are."""
        result = self.processes.run(list(argv), extra_environment={"LC_ALL": "C.UTF-8"}, timeout=timeout)
        return result.stdout

    def start_openbox(self):
        self.window_manager = self.processes.start(["openbox", "--sm-disable"], log="openbox.log")
        eventually(lambda: "window id" in self.command("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") and
                   " = " in self.command("xprop", "-root", "_OB_THEME"), what="openbox to take the screen",
                   shown=lambda _: "it not there; openbox said: " + self.processes.log("openbox.log"))

    # --- windows ---

    def find_window(self, name, seconds=30):
        """The first visible window whose name matches the regular expression, or None."""
        deadline = time.monotonic() + seconds * SLOWNESS
        while True:
            try:
                searched = self.processes.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", name],
                                              timeout=max(deadline - time.monotonic(), 1))
            except subprocess.TimeoutExpired:
                return None
            # A window that closes while xdotool reads the tree fails the whole search: search again.
            if "BadWindow" not in searched.stderr or time.monotonic() > deadline:
                break
        if searched.returncode != 0 and searched.stderr:
            raise RuntimeError(f"xdotool could not search {self.display}: {searched.stderr.strip()}")
        found = searched.stdout.split()
        return int(found[0]) if found else None

    def visible_windows(self):
        """{window: name} of every visible window that has a name."""
        found = {}
        for window in self.processes.run(["xdotool", "search", "--onlyvisible", "--name", "."]).stdout.split():
            name = self.text_property(int(window), "_NET_WM_NAME") or self.text_property(int(window), "WM_NAME")
            if name:
                found[int(window)] = name
        return found

    def windows_named(self, name):
        searched = self.processes.run(["xdotool", "search", "--onlyvisible", "--name", name])
        return [int(w) for w in searched.stdout.split()]

    def property(self, window, name):
        """The property's value as xprop writes it after " = " (or after the colon), or None where the window
        has none."""
        said = self.command("xprop", "-id", str(window), name).strip()
        if not said or said.endswith("not found.") or "no such" in said:
            return None
        return said.split(" = ", 1)[1] if " = " in said else said.split(":", 1)[1].strip()

    def text_property(self, window, name):
        """A text property, without its quotes."""
        value = self.property(window, name)
        return value[1:-1] if value and value.startswith('"') and value.endswith('"') else value

    def client_geometry(self, window):
        """(x, y, width, height) of the client area on the screen."""
        info = self.command("xwininfo", "-id", str(window))
        fields = {key: int(value)
                  for key, value in re.findall(r"(Absolute upper-left [XY]|Width|Height): *(-?\d+)", info)}
        return fields["Absolute upper-left X"], fields["Absolute upper-left Y"], fields["Width"], fields["Height"]

    def viewable(self, window):
        return "IsViewable" in self.command("xwininfo", "-id", str(window))

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame the window manager announced, zeros where none did."""
        value = self.property(window, "_NET_FRAME_EXTENTS")
        return tuple(int(v) for v in value.split(",")) if value else (0, 0, 0, 0)

    def outer_geometry(self, window):
        """(x, y, width, height) of the client with the window manager's frame."""
        x, y, width, height = self.client_geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def wm_state(self, window):
        """Normal, Iconic or Withdrawn, as the window manager keeps it (ICCCM's WM_STATE)."""
        match = re.search(r"window state: (\w+)", self.command("xprop", "-id", str(window), "WM_STATE"))
        return match.group(1) if match else None

    def focused_window(self):
        said = self.processes.run(["xdotool", "getwindowfocus"]).stdout.strip()
        return int(said) if said.isdigit() else None

    # --- the screen ---

    def screenshot(self):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.processes.environment,
                             capture_output=True, timeout=30).stdout
        return Screenshot(1024, 768, raw)

    # --- input, through X only ---

    def keys(self, *names):
        self.processes.run(["xdotool", "key", "--delay", "30", *names])

    def type(self, text):
        self.processes.run(["xdotool", "type", "--delay", "30", text])

    def click(self, x, y):
        self.processes.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])

    def press_mouse(self, x, y):
        self.processes.run(["xdotool", "mousemove", str(x), str(y), "mousedown", "1"])

    def release_mouse(self):
        self.processes.run(["xdotool", "mouseup", "1"])

    def put_on_clipboard(self, text):
        """The text on the clipboard, served by xclip until another takes it or the test ends."""
        path = self.processes.path("clipboard")
        with open(path, "w", encoding="utf-8") as clipboard:
            clipboard.write(text)
        self.processes.start(["xclip", "-quiet", "-selection", "clipboard", "-i", path], log="xclip.log")
        eventually(lambda: self.processes.run(["xclip", "-selection", "clipboard", "-o"]).stdout == text,
                   what="the clipboard to hold the text", shown=lambda same: "another text")
