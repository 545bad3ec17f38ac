"""The driver: the console's controls by the names a screen reader speaks, operated through X input, their
state read from what the screen reader is told and the plan from the screen. Reads say what they saw. Under
Wine, with no screen reader's bus, wine_console.py reads the same from the screen."""
import re

from .program import CAPTION
from .waiting import eventually, stays

# Each control by the name a screen reader speaks; the plan, which has none, is the window's one picture.
NAMES = {
    "trolley": "Механнизм перемещения тележки",
    "hoist": "Механнизм подъёма-опускания груза",
    "crane": "Механнизм перемещения крана",
    "cabin": "Вход/выход из кабины",
    "hang": "Повесить груз",
    "remove": "Снять груз",
    "mass": "Масса груза",
}
# Masses pasted whole: 20 t with an exponent past what MinGW's C library reads (20,004 characters), and 5 t
# with the exponent -25000.
TWENTY_T_LONG = "0." + "0" * 19995 + "2e20000"
FIVE_T_LONG = "5" + "0" * 25003 + "e-25000"
WHITE, BLACK = (255, 255, 255), (0, 0, 0)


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
    """The console of a running program, its controls known by the names a screen reader speaks: their
    places and states come from the screen reader's view, what the plan shows from the screen."""

    def __init__(self, program, view, title="mostkran"):
        self.program, self.x, self.view, self.title = program, program.x, view, title

    # --- places ---

    def place(self, name):
        """(x, y, width, height) of the control on the screen."""
        if name == "plan":
            return self.view.extents_of_role(self.view.pyatspi.ROLE_IMAGE)
        return self.view.extents(NAMES[name])

    def centre(self, name):
        x, y, width, height = self.place(name)
        return x + width // 2, y + height // 2

    # --- reading ---

    def screenshot(self):
        return self.x.screenshot()

    def plan(self, shot=None):
        """The plan's pixels that are not white, as {(x, y): colour} in the plan's own coordinates."""
        shot = shot or self.screenshot()
        left, top, width, height = self.place("plan")
        return {(x - left, y - top): rgb for (x, y), rgb in shot.pixels(left, top, width, height) if rgb != WHITE}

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
        return self.view.enabled(NAMES[name])

    def load_buttons(self):
        return ", ".join(f"{name} {'on' if self.enabled(name) else 'off'}" for name in ("hang", "remove"))

    def expect_load_buttons(self, hang, remove, what=None):
        expected = f"hang {'on' if hang else 'off'}, remove {'on' if remove else 'off'}"
        eventually(self.load_buttons, lambda seen: seen == expected, what=what or expected, shown=str)

    def focused(self):
        """The control with the keyboard focus, or None where it is on the window itself; one whose accessible
        name is none of the console's is shown by that name, so that a failure says what the screen reader
        heard."""
        spoken = self.view.focused()
        if spoken is None or spoken == CAPTION:
            return None
        return next((name for name, control in NAMES.items() if control == spoken),
                    f"{spoken!r}, a name no control of the console has")

    def text_length(self, name):
        """How many characters the edit box holds."""
        return self.view.text_length(NAMES[name])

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
        """Gives the control the keyboard focus by Tab, as far as the screen reader tells where it is."""
        seen = [self.focused()]
        while seen[-1] != name:
            if len(seen) > len(NAMES) + 1:
                raise AssertionError(f"Tab never reached {name}: the focus went {' -> '.join(map(str, seen))}")
            before = seen[-1]
            self.keys("Tab")
            seen.append(eventually(self.focused, lambda now: now != before, seconds=5,
                                   what=f"the focus to leave {before} on Tab"))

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

    def enter_cabin_and_lower_the_hook(self):
        self.press("cabin")
        self.focus("hoist")
        self.keys("End")
        self.expect_load_buttons(True, False, "the hook lowered to offer hanging only")

    def hang(self, text, paste=False):
        """The mass typed (or pasted), then Hang clicked."""
        self.enter_mass(text, paste)
        self.press("hang")


def caption_matches(x, window):
    return x.text_property(window, "_NET_WM_NAME") == CAPTION
