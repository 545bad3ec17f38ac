"""The console in a browser's page: the controls' places are the window's fixed layout, found on the page by
its plan; their states and the boxes are read from the page's screenshots, as under Wine."""
from .waiting import eventually
from .wine_console import LAYOUT, WineConsole, lightness

WHITE, BLACK = (255, 255, 255), (0, 0, 0)


class Page:
    """The running page as the console sees a program: input through the browser, and where the window's
    client area begins on the page."""

    def __init__(self, browser):
        self.x = browser
        self.origin = eventually(self.find_origin, lambda origin: origin is not None, seconds=60,
                                 what="the console on the page", shown=lambda _: "no plan drawn")

    def find_origin(self):
        """The client area's top left, once the console is drawn: the plan, white on the window's colour, with
        the dot black in its top left corner, as at start."""
        shot = self.x.screenshot()
        left, top, width, height = LAYOUT["plan"]
        for y in range(1, shot.height - height):
            for x in range(1, shot.width - width):
                if shot.pixel(x, y) == BLACK and shot.pixel(x + 3, y + 3) == BLACK and self.is_plan(shot, x, y):
                    return x - left, y - top
        return None

    @staticmethod
    def is_plan(shot, x, y):
        _, _, width, height = LAYOUT["plan"]
        window = shot.pixel(x - 1, y + 4)
        return window != WHITE and all(
            shot.pixel(x, row) == WHITE and shot.pixel(x + width - 1, row) == WHITE and
            shot.pixel(x - 1, row) == window and shot.pixel(x + width, row) == window
            for row in range(y + 4, y + height, 8)) and all(
            shot.pixel(column, y) == WHITE and shot.pixel(column, y + height - 1) == WHITE
            for column in range(x + 4, x + width, 8))


class PageConsole(WineConsole):
    def __init__(self, page, title="mostkran"):
        super().__init__(page, title)
        # Qt draws a title bar over each window, in its colour (Qt 6.4's in the canvas, 6.8's in the page).
        ox, oy = page.origin
        self.title_bar = self.screenshot().pixel(ox + 600, oy - 8)

    def title_bars(self):
        """The rows where a window's title bar runs across the page, as (top, left, right)."""
        shot = self.screenshot()
        bars = []
        for y in range(shot.height):
            run = [x for x in range(0, shot.width, 4) if shot.pixel(x, y) == self.title_bar]
            if len(run) > 30 and (not bars or bars[-1][0] < y - 20):
                bars.append((y, min(run), max(run)))
        return bars

    def box(self, seconds=30):
        """A box that comes up: a title bar other than the console's."""
        console_top = self.program.origin[1]

        def boxes():
            return [bar for bar in self.title_bars() if abs(bar[0] - console_top) > 40]
        found = eventually(boxes, what="a box over the console", seconds=seconds,
                           shown=lambda _: f"none: the load buttons show {self.load_buttons()}")
        return PageBox(self, found[0])


class PageBox:
    def __init__(self, console, bar):
        self.console, self.bar = console, bar

    def colours(self):
        """The colours of the box, from its title bar down to where its frame ends."""
        top, left, right = self.bar
        shot = self.console.screenshot()
        middle, bottom = (left + right) // 2, top
        while bottom < shot.height - 1 and lightness(shot.pixel(middle, bottom + 1)) > 0.1:
            bottom += 1
        return {rgb for _, rgb in shot.pixels(left, top + 20, right - left, max(0, bottom - top - 20))}

    def close_with(self, key="Return"):
        self.console.keys(key)
        eventually(lambda: [bar for bar in self.console.title_bars() if bar == self.bar], lambda left: not left,
                   what="the box to close", shown=lambda _: "it still up")
