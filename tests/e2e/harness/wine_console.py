"""The console under Wine, which has no screen reader's bus: the controls' places are the window's fixed
layout, their states are read from the screen, and a control is focused by a click that does nothing else."""
from .console import Console

# Name: (left, top, width, height) on the client area.
LAYOUT = {
    "trolley": (10, 30, 420, 25),
    "hoist": (10, 55, 25, 300),
    "crane": (465, 25, 25, 420),
    "plan": (530, 30, 204, 404),
    "cabin": (15, 455, 130, 25),
    "hang": (160, 455, 105, 25),
    "remove": (280, 455, 95, 25),
    "mass": (175, 505, 75, 21),
}
# The captions, where each begins; a label is 13 pixels high.
LABELS = {
    "trolley label": (135, 8),
    "plan label": (600, 8),
    "hoist label": (135, 360),
    "crane label": (390, 450),
    "mass label": (180, 490),
}


def drawn_places(shot, origin):
    """Each control and caption of the fixed layout as (name, (left, top, width, height), drawn): drawn where
    something other than the window's colour is there."""
    ox, oy = origin
    background = shot.pixel(ox + 5, oy + 5)
    places = dict(LAYOUT)
    places.update({name: (left, top, 40, 13) for name, (left, top) in LABELS.items()})

    def drawn(left, top, width, height):
        return any(rgb != background for _, rgb in shot.pixels(ox + left, oy + top, width, height))

    return background, [(name, place, drawn(*place)) for name, place in places.items()]


def lightness(rgb):
    return (0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]) / 255


class WineConsole(Console):
    def __init__(self, program, title="mostkran"):
        super().__init__(program, None, title)

    def place(self, name):
        left, top, width, height = LAYOUT[name]
        if name == "hoist":  # it stands under the trolley
            left = self.plan_dot()[0] * 2 + 10
        ox, oy = self.program.origin
        return ox + left, oy + top, width, height

    def enabled(self, name):
        # A button's caption is black when it is enabled, grey when not.
        x, y, width, _ = self.place(name)
        darkest = min(lightness(rgb) for _, rgb in self.screenshot().pixels(x + 4, y + 5, width - 8, 15))
        return darkest < 0.3

    def focused(self):
        raise AssertionError("under Wine nothing tells where the focus is")

    def text_length(self, name):
        raise AssertionError("under Wine nothing tells what the edit box holds")

    def focus(self, name):
        """Into the mass box, or on a slider's thumb."""
        if name == "mass":
            self.press("mass")
        elif name in ("trolley", "hoist", "crane"):
            self.x.click(*self.thumb(name))
        else:
            raise AssertionError(f"under Wine {name} cannot be focused without pressing it")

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
