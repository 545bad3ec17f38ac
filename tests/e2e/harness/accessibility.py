"""What a screen reader sees of the program, through AT-SPI, on a session bus of the test's own."""
import os

from .waiting import eventually


class AccessibilityBus:
    """A private session bus with the accessibility bus started on it; programs started after it speak
    AT-SPI there, and this process reads them through pyatspi. One a process: pyatspi connects once, to the
    first bus it is given, so a second would never hear its program."""

    made = False

    def __init__(self, processes):
        if AccessibilityBus.made:
            raise RuntimeError("a second accessibility bus in one process, which pyatspi would not reach: "
                               "run the groups with a screen reader's bus one at a time")
        AccessibilityBus.made = True
        self.process, address = processes.start_and_read(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"], log="dbus.log")
        # pyatspi reads the address of this process's environment when it first connects.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        processes.environment.update(DBUS_SESSION_BUS_ADDRESS=address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        started = processes.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                 "org.a11y.Bus.GetAddress"])
        if started.returncode != 0:
            raise RuntimeError("the accessibility bus did not start: " + started.stderr)


class AccessibleView:
    """The program's controls as AT-SPI gives them, found by the names a reader speaks."""

    def __init__(self, pid):
        import pyatspi  # only once the bus is there
        from gi.repository import GLib

        self.pyatspi = pyatspi
        self._events = GLib.MainContext.default()
        self.pid = pid
        self.application = eventually(self._application, what="the program on the accessibility bus",
                                      shown=lambda app: "nothing")

    def _application(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:  # an application that has just gone
                continue
        return None

    def frame(self):
        return self.application[0]

    def find(self, name):
        # What the program announced since (a state changed, a value) reaches AT-SPI's cache of it only as
        # its events are dispatched: a screen reader's loop does that, and so does each question here.
        while self._events.iteration(False):
            pass
        found = self.pyatspi.findDescendant(self.frame(), lambda node: node is not None and node.name == name)
        if found is None:
            named = [node.name for node in self.pyatspi.findAllDescendants(self.frame(), lambda node: node is not None)
                     if node.name]
            raise AssertionError(f"no control named {name!r} on the accessibility bus, only {named}")
        return found

    def states(self, name):
        return self.find(name).getState()

    def enabled(self, name):
        return self.states(name).contains(self.pyatspi.STATE_ENABLED)

    def focused(self):
        """The accessible name of the control with the keyboard focus, or None."""
        found = self.pyatspi.findDescendant(
            self.frame(), lambda node: node is not None and node.getState().contains(self.pyatspi.STATE_FOCUSED))
        return found.name if found is not None else None

    def value(self, name):
        return int(self.find(name).queryValue().currentValue)

    def text_length(self, name):
        return self.find(name).queryText().characterCount

    def set_value(self, name, value):
        self.find(name).queryValue().currentValue = float(value)

    def extents(self, name):
        """(x, y, width, height) on the screen."""
        box = self.find(name).queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def extents_of_role(self, role):
        """(x, y, width, height) on the screen of the one control of that role (pyatspi.ROLE_...)."""
        while self._events.iteration(False):
            pass
        found = self.pyatspi.findDescendant(self.frame(), lambda node: node is not None and node.getRole() == role)
        if found is None:
            raise AssertionError(f"no control of the role {role} on the accessibility bus")
        box = found.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def actions(self, name):
        action = self.find(name).queryAction()
        return [action.getName(i) for i in range(action.nActions)]

    def descriptions(self, name):
        action = self.find(name).queryAction()
        return [action.getDescription(i) for i in range(action.nActions)]

    def do(self, name, wanted):
        action = self.find(name).queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if wanted.lower() not in names:
            raise AssertionError(f"{name!r} offers no {wanted!r}, only {names}")
        action.doAction(names.index(wanted.lower()))
