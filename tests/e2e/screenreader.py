"""What a screen reader does with the running program, through AT-SPI: one request per call.

Usage: screenreader.py role | role-of NAME | value NAME | set NAME VALUE | do NAME ACTION | left NAME | actions NAME
       | described NAME
NAME is the accessible name the operator hears (a slider's is its label's caption)."""
import sys

import pyatspi


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "mostkran":
            return app
    sys.exit("mostkran is not on the accessibility bus")


def find(name):
    frame = application()[0]
    found = pyatspi.findDescendant(frame, lambda node: node is not None and node.name == name)
    if found is None:
        sys.exit(f"no control named {name!r}")
    return found


def main(request, *args):
    if request == "role":  # the main window's
        print(application()[0].getRoleName())
    elif request == "role-of":  # the role of the top-level window captioned NAME
        print(next(w.getRoleName() for w in application() if w.name == args[0]))
    elif request == "value":
        print(int(find(args[0]).queryValue().currentValue))
    elif request == "set":
        find(args[0]).queryValue().currentValue = float(args[1])
    elif request == "actions":
        action = find(args[0]).queryAction()
        print(" ".join(action.getName(i) for i in range(action.nActions)))
    elif request == "described":  # what the reader says each action does, a line each
        action = find(args[0]).queryAction()
        print("\n".join(action.getDescription(i) for i in range(action.nActions)))
    elif request == "do":
        action = find(args[0]).queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if args[1].lower() not in names:
            sys.exit(f"{args[0]!r} offers no {args[1]!r}: {names}")
        action.doAction(names.index(args[1].lower()))
    elif request == "left":  # the control's left edge, from the window's client area
        control, frame = find(args[0]), application()[0]
        print(control.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)[0]
              - frame.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)[0])


main(*sys.argv[1:])
