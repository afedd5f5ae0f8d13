#!/usr/bin/python3
"""Lists, over AT-SPI, the accessible names of every item panel of a running Strandwise window:
one line per panel, its name, then the names of its named controls in tree order.
Prints 'no accessibility bus' and exits 77 when none answers."""
import sys
import time

try:
    import pyatspi
except ImportError:
    print("no pyatspi module")
    sys.exit(77)


def named_descendants(node, names):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.name:
            names.append(child.name)
        named_descendants(child, names)


def panels(node, found):
    """Item panels are the frames inside the window's frame."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRoleName() == "frame" and child.name and node.getRoleName() != "application":
            names = []
            named_descendants(child, names)
            found.append(child.name + ": " + ", ".join(names))
        else:
            panels(child, found)


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        apps = [a for a in apps if a is not None and a.name == "Strandwise"]
        if apps:
            found = []
            panels(apps[0], found)
            if found:
                print("\n".join(found))
                return 0
        time.sleep(0.1)
    print("no Strandwise window on the accessibility bus")
    return 1


sys.exit(main())
