"""The driver: the console's controls by name, operated through X input and read from the screen, with a
screen reader's view of their state where AT-SPI is there (not under Wine). Reads say what they saw."""
import re

from .program import CAPTION
from .waiting import eventually, stays

# Name: (what a screen reader calls it, left, top, width, height on the client area).
CONTROLS = {
    "trolley": ("Механнизм перемещения тележки", 10, 30, 420, 25),
    "hoist": ("Механнизм подъёма-опускания груза", 10, 55, 25, 300),
    "crane": ("Механнизм перемещения крана", 465, 25, 25, 420),
    "plan": (None, 530, 30, 204, 404),
    "cabin": ("Вход/выход из кабины", 15, 455, 130, 25),
    "hang": ("Повесить груз", 160, 455, 105, 25),
    "remove": ("Снять груз", 280, 455, 95, 25),
    "mass": ("Масса груза", 175, 505, 75, 21),
}
# The captions, where each begins; a label is 13 pixels high.
LABELS = {
    "trolley label": (135, 8),
    "plan label": (600, 8),
    "hoist label": (135, 360),
    "crane label": (390, 450),
    "mass label": (180, 490),
}
WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def lightness(rgb):
    return (0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]) / 255


class Box:
    """A message box of the program: found by its caption, the application's title."""

    def __init__(self, x, window, title):
        self.x, self.window, self.title = x, window, title

    def problems(self, owner, window_manager):
        """What is wrong with the box: its caption, its place, and under a window manager what that offers."""
        problems = []
        caption = self.x.text_property(self.window, "_NET_WM_NAME")
        if caption != self.title:
            problems.append(f"captioned {caption!r}")
        bx, by, bw, bh = self.x.outer_geometry(self.window)
        if abs(bx + bw // 2 - 512) > 1 or abs(by + bh // 2 - 384) > 1:
            problems.append(f"at {bx},{by} {bw}x{bh}, not in the middle of the screen")
        if window_manager:
            # The buttons a window manager draws follow the Motif decorations: minimise 0x20, maximise 0x40.
            hints = [int(v, 16) for v in (self.x.property(self.window, "_MOTIF_WM_HINTS") or "0").split(",")]
            if not (hints[0] & 2 and not hints[2] & 0x60):
                problems.append(f"decorations {hints}")
            actions = self.x.property(self.window, "_NET_WM_ALLOWED_ACTIONS") or ""
            if "CLOSE" not in actions:
                problems.append("it cannot be closed")
            if "MAXIMIZE" in actions:
                problems.append("it maximises")
            transient = self.x.property(self.window, "WM_TRANSIENT_FOR") or ""
            if not transient.endswith(hex(owner)):
                problems.append(f"transient for {transient!r}, not for the window {hex(owner)}")
        return problems

    def comes_back_when_minimised(self, owner):
        """Openbox offers to minimise any dialog, and minimises the box's window with it: both come back."""
        log = f"box-{self.window}-state.log"
        spy = self.x.processes.start(["xprop", "-spy", "-id", str(self.window), "WM_STATE"], log=log)
        eventually(lambda: "Normal" in self.x.processes.log(log), what="the box's state to be read")
        self.x.processes.run(["xdotool", "windowminimize", str(self.window)])

        def states():
            return re.findall(r"Iconic|Normal", self.x.processes.log(log)), self.x.wm_state(owner)

        # xprop reads the state when it takes the change in, not as it was: on a busy machine the box is shown
        # again before then, and its iconic state reads "Normal". Two changes after the first reading are
        # the minimising and the showing again.
        try:
            eventually(states, lambda seen: len(seen[0]) >= 3 and seen[0][-1] == "Normal" and seen[1] == "Normal",
                       what="the box minimised, then shown again with its window",
                       shown=lambda seen: f"the box {' then '.join(seen[0])}, its window {seen[1]}")
        finally:
            self.x.processes.stop(spy)
            # Left iconic, it is shown again here, so that it can be closed.
            self.x.processes.run(["xdotool", "windowmap", str(self.window), "windowmap", str(owner)])

    def close_with(self, key="Return"):
        self.x.processes.run(["xdotool", "windowactivate", "--sync", str(self.window)], timeout=10)
        self.x.keys(key)
        eventually(lambda: not self.x.viewable(self.window), what="the box to close with " + key,
                   shown=lambda _: "it still up")


class Console:
    """The console of a running program. With an accessible view, states and places come from the screen
    reader's bus; without one (Wine), from the screen and the console's fixed layout."""

    def __init__(self, program, view=None, title="mostkran"):
        self.program, self.x, self.view, self.title = program, program.x, view, title

    # --- places ---

    def place(self, name):
        """(x, y, width, height) of the control on the screen."""
        spoken, left, top, width, height = CONTROLS[name]
        if self.view and spoken:
            return self.view.extents(spoken)
        if name == "hoist":  # it stands under the trolley
            left = self.plan_dot()[0] * 2 + 10
        ox, oy = self.program.origin
        return ox + left, oy + top, width, height

    def centre(self, name):
        x, y, width, height = self.place(name)
        return x + width // 2, y + height // 2

    # --- reading ---

    def screenshot(self):
        return self.x.screenshot()

    def plan(self, shot=None):
        """The plan's pixels that are not white, as {(x, y): colour} in the plan's own coordinates."""
        shot = shot or self.screenshot()
        ox, oy = self.program.origin
        _, left, top, width, height = CONTROLS["plan"]
        return {(x - ox - left, y - oy - top): rgb for (x, y), rgb in shot.pixels(ox + left, oy + top, width, height)
                if rgb != WHITE}

    def plan_dot(self):
        """The top left of the black dot, or None."""
        black = [point for point, rgb in self.plan().items() if rgb == BLACK]
        return min(black, key=lambda p: (p[1], p[0])) if black else None

    def describe_plan(self, marks):
        if not marks:
            return "a white plan with no dot"
        xs, ys = [p[0] for p in marks], [p[1] for p in marks]
        return f"{len(marks)} marked pixels from {min(xs)},{min(ys)} to {max(xs)},{max(ys)}"

    def expect_dot(self, x, y, what=None):
        """The plan white with exactly one 4x4 black dot at (x, y)."""
        dot = {(x + dx, y + dy): BLACK for dx in range(4) for dy in range(4)}
        eventually(self.plan, lambda marks: marks == dot, what=what or f"the plan white with one dot at {x},{y}",
                   shown=self.describe_plan)

    def enabled(self, name):
        spoken = CONTROLS[name][0]
        if self.view:
            return self.view.enabled(spoken)
        # A button's caption is black when it is enabled, grey when not.
        x, y, width, _ = self.place(name)
        darkest = min(lightness(rgb) for _, rgb in self.screenshot().pixels(x + 4, y + 5, width - 8, 15))
        return darkest < 0.3

    def load_buttons(self):
        return ", ".join(f"{name} {'on' if self.enabled(name) else 'off'}" for name in ("hang", "remove"))

    def expect_load_buttons(self, hang, remove, what=None):
        expected = f"hang {'on' if hang else 'off'}, remove {'on' if remove else 'off'}"
        eventually(self.load_buttons, lambda seen: seen == expected, what=what or expected, shown=str)

    def focused(self):
        """The control with the keyboard focus (a screen reader's view only), or None where it is on the window
        itself; one whose accessible name is none of the console's is shown by that name, so that a failure
        says what the screen reader heard."""
        spoken = self.view.focused()
        if spoken is None or spoken == CAPTION:
            return None
        return next((name for name, control in CONTROLS.items() if control[0] == spoken),
                    f"{spoken!r}, a name no control of the console has")

    def text_length(self, name):
        """How many characters the edit box holds (a screen reader's view only)."""
        return self.view.text_length(CONTROLS[name][0])

    def box(self, seconds=30):
        """The message box that comes up, or a failure saying what the console shows instead."""
        window = self.x.find_window("^" + re.escape(self.title) + "$", seconds=seconds)
        if window is None:
            raise AssertionError(f"expected a box captioned {self.title!r}, saw none: the load buttons show "
                                 f"{self.load_buttons()}")
        return Box(self.x, window, self.title)

    def no_box(self, seconds=1):
        stays(lambda: self.x.windows_named("^" + re.escape(self.title) + "$"), [], seconds, what="the screen",
              shown=lambda boxes: f"{len(boxes)} boxes up" if boxes else "without a box")

    # --- operating, through X input ---

    def keys(self, *names):
        self.x.keys(*names)

    def type(self, text):
        self.x.type(text)

    def press(self, name):
        """A click in the middle of the control."""
        self.x.click(*self.centre(name))

    def focus(self, name):
        """Gives the control the keyboard focus: by Tab where a screen reader tells where the focus is, else by
        a click that only focuses (into the mass box, on a slider's thumb)."""
        if self.view:
            seen = [self.focused()]
            while seen[-1] != name:
                if len(seen) > len(CONTROLS):
                    raise AssertionError(f"Tab never reached {name}: the focus went {' -> '.join(map(str, seen))}")
                before = seen[-1]
                self.keys("Tab")
                seen.append(eventually(self.focused, lambda now: now != before, seconds=5,
                                       what=f"the focus to leave {before} on Tab"))
            return
        if name == "mass":
            self.press("mass")
        elif name in ("trolley", "hoist", "crane"):
            self.x.click(*self.thumb(name))
        else:
            raise AssertionError(f"without a screen reader's view {name} cannot be focused without pressing it")

    def thumb(self, name):
        """The middle of a slider's thumb, where the screen shows it: the thumb is filled in the highlight
        colour, which nothing else in the slider has."""
        x, y, width, height = self.place(name)
        shot = self.screenshot()
        counts = {}
        for _, rgb in shot.pixels(x, y, width, height):
            counts[rgb] = counts.get(rgb, 0) + 1
        # The thumb is 20 pixels long across the slider: its fill is the colour most of a 20 x breadth block has.
        thumb_colour = max((rgb for rgb in counts if max(rgb) - min(rgb) > 60), key=counts.get)
        points = [(px, py) for (px, py), rgb in shot.pixels(x, y, width, height) if rgb == thumb_colour]
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2

    def drive_with_keys(self):
        """In the cabin, by the keys alone: the trolley ten steps right, the hook fully lowered, the crane two
        pages on, and so the dot at 10,16 with hanging offered."""
        self.focus("trolley")
        self.keys(*["Right"] * 10)
        self.focus("hoist")
        self.keys("End")
        self.focus("crane")
        self.keys("Next", "Next")
        self.expect_dot(10, 16, "trolley 10 and crane 4: the dot at 10,16")
        self.expect_load_buttons(True, False, "the hook lowered to offer hanging only")

    def enter_mass(self, text, paste=False):
        self.focus("mass")
        self.keys("ctrl+a", "BackSpace")
        if paste:
            self.x.put_on_clipboard(text)
            self.keys("ctrl+v")
        else:
            self.type(text)

    def hang(self, text, paste=False):
        """The mass typed (or pasted), then Hang clicked."""
        self.enter_mass(text, paste)
        self.press("hang")


def caption_matches(x, window):
    return x.text_property(window, "_NET_WM_NAME") == CAPTION
