#!/usr/bin/env python3
"""Checks every #include of src/ against the layer table: a layer includes its own headers and
those of the layers below it, never one above. The build enforces the same through its include
roots; this check also catches paths that climb out of a folder ("../")."""
import os
import re
import sys

# Each layer and the layers it may include, directly or through the ones below it.
USES = {
    "xml": [],
    "framework": ["xml"],
    "regexp": ["framework"],
    "items": ["regexp"],
    "document": ["items"],
    "report": ["document"],
    "cli": ["report"],
    "app": ["report"],
}


def reachable(layer):
    seen = {layer}
    todo = list(USES[layer])
    while todo:
        below = todo.pop()
        if below not in seen:
            seen.add(below)
            todo.extend(USES[below])
    return seen


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def main(src):
    faults = []
    for layer in USES:
        allowed = reachable(layer)
        for folder, _, files in os.walk(os.path.join(src, layer)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        top = target.split("/")[0]
                        where = "%s:%d: %s" % (os.path.relpath(path, src), number, target)
                        if ".." in target.split("/"):
                            faults.append(where + " climbs out of its folder")
                        elif top in USES and top not in allowed:
                            faults.append(where + " is in layer %s, above %s" % (top, layer))
    for fault in faults:
        print(fault)
    print("%d includes against the layer table" % len(faults) if faults else "layers hold")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")))
