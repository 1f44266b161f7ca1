#!/usr/bin/env python3
"""Reads what a screen reader sees of the running program over the AT-SPI bus.

atspi.py tree <application name> [states]: prints each accessible object of the
application, one line each: depth, role name, name and description, tab-separated; with
"states", a fifth column: "disabled" for an object that is not enabled, else empty.
atspi.py listen <file>: writes every property-change, text-changed, showing and focus
event to the file, one line each, tab-separated: event type, role of its source,
source name and source description as the event finds them, detail1, event data;
prints "listening" once the listener is registered. (Qt sends a description change
with the object, not the text: a screen reader reads the description back, as this
listener does, past the bus's cache.)
"""
import sys

import pyatspi


def tree(application_name, states=False):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.name == application_name:
            walk(application, 0, states)
            return 0
    print(f"no application named {application_name}", file=sys.stderr)
    return 1


def walk(node, depth, states):
    line = f"{depth}\t{node.getRoleName()}\t{node.name}\t{node.description}"
    if states:
        enabled = node.getState().contains(pyatspi.STATE_ENABLED)
        line += "\t" + ("" if enabled else "disabled")
    print(line, flush=True)
    for child in node:
        if child is not None:
            walk(child, depth + 1, states)


def listen(path):
    out = open(path, "w", encoding="utf-8", buffering=1)

    def seen(event):
        source = event.source
        # Read afresh, as a screen reader does: Qt tells no change of an item's
        # description, so a cached one may be stale.
        if source is not None:
            source.clear_cache()
        role = source.getRoleName() if source is not None else ""
        name = source.name if source is not None else ""
        description = source.description if source is not None else ""
        out.write(f"{event.type}\t{role}\t{name}\t{description}\t{event.detail1}\t{event.any_data}\n")

    pyatspi.Registry.registerEventListener(
        seen,
        "object:property-change",
        "object:text-changed",
        "object:state-changed:showing",
        "object:state-changed:focused",
    )
    print("listening", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    if sys.argv[1] == "tree":
        sys.exit(tree(sys.argv[2], len(sys.argv) > 3 and sys.argv[3] == "states"))
    listen(sys.argv[2])
