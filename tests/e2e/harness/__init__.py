"""The harness that drives the real program as its users' tools do: X servers, window managers, a screen
reader's bus, Wayland, Wine; the program itself; and a driver that knows the console's controls by name."""
