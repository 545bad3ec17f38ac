"""What a window draws on the X server, as its Damage extension reports it: each drawing's rectangle."""
import time

from Xlib import display
from Xlib.ext import damage

from .waiting import SLOWNESS


class DamageWatch:
    """Counts the pixels drawn to one window from its creation on."""

    def __init__(self, x, window):
        self.connection = display.Display(x.display)
        self.connection.damage_query_version()
        self.notify = self.connection.query_extension("DAMAGE").first_event + damage.DamageNotifyCode
        self.window = self.connection.create_resource_object("window", window)
        self.damage = self.window.damage_create(damage.DamageReportRawRectangles)
        self.connection.sync()

    def drawn_until_quiet(self, quiet=0.5, seconds=15, something=False):
        """The set of pixels drawn until nothing more is drawn for `quiet` seconds (after a first drawing,
        where `something` is expected)."""
        drawn = set()
        deadline = time.monotonic() + seconds * SLOWNESS
        last = time.monotonic()
        while (something and not drawn) or time.monotonic() - last < quiet * SLOWNESS:
            if time.monotonic() > deadline:
                raise AssertionError(f"the window never stopped drawing within {seconds} s")
            while self.connection.pending_events():
                event = self.connection.next_event()
                if event.type == self.notify:
                    area = event.area
                    drawn.update((x, y) for x in range(area.x, area.x + area.width)
                                 for y in range(area.y, area.y + area.height))
                    last = time.monotonic()
            time.sleep(0.01)
        return drawn

    def close(self):
        self.connection.damage_destroy(self.damage)
        self.connection.close()
