# SPDX-License-Identifier: MIT
"""Reads one window of the running desktop program over AT-SPI, as a screen reader
does, prints its tree and checks it.

atspi_tree.py PID CAPTION KIND, KIND one of main, partner, message. Exit status 0
when the window reads well, 1 with the faults on standard error, 2 when the window
is not there (yet)."""

import re
import sys

import pyatspi

PROGRAM_NAME = "ぺちゃりん"
# A caption's access key, "(O)" or "(&O)", read as part of a name.
ACCESS_KEY = re.compile(r"[(（]&?[0-9A-Za-z][)）]")
IDEOGRAPHIC_SPACE = "\u3000"


def noncharacter(text):
    return any(0xFDD0 <= ord(c) <= 0xFDEF or (ord(c) & 0xFFFE) == 0xFFFE for c in text)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def extents(node):
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height
    except NotImplementedError:
        return None


def whole_text(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def describe(node, depth, out):
    name, description = node.name, node.description
    line = "  " * depth + f"[{node.getRoleName()}] {name!r}"
    if description:
        line += f" — {description!r}"
    if not showing(node):
        line += " (hidden)"
    out.append(line)
    for child in children(node):
        describe(child, depth + 1, out)


def check(node, kind, faults, path=""):
    role = node.getRoleName()
    here = f"{path}/{role}:{node.name}"
    texts = [node.name, node.description, whole_text(node) or ""]
    if any(noncharacter(text) for text in texts):
        faults.append(f"{here}: a noncharacter in its text")
    if ACCESS_KEY.search(node.name) or "&" in node.name:
        faults.append(f"{here}: the name keeps its access key")
    if role in ("push button", "menu item", "list item", "list", "text", "alert", "dialog", "frame") and not node.name:
        faults.append(f"{here}: no name")
    if role == "popup menu":
        for item in children(node):
            if item.name.rstrip("…") not in node.description:
                faults.append(f"{here}: the description does not name {item.name}")
    if role == "list item" and kind == "partner":
        if IDEOGRAPHIC_SPACE in node.name or ".dat" in node.name:
            faults.append(f"{here}: a partner read with its padding or file")
        if ".dat" not in node.description:
            faults.append(f"{here}: the file is not in the description")
    if role == "list item" and kind == "main" and IDEOGRAPHIC_SPACE + "］" in node.name:
        faults.append(f"{here}: a log line read with the padding of its name")
    # Siblings in the order they stand on the screen, from the top.
    tops = [(extents(child)[1], child.name) for child in children(node) if showing(child) and extents(child)]
    for (above, first), (below, second) in zip(tops, tops[1:]):
        if below < above:
            faults.append(f"{here}: {second!r} is read after {first!r}, which stands below it")
    for child in children(node):
        check(child, kind, faults, here)


def main():
    pid, caption, kind = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [app for app in children(desktop) if app is not None and app.get_process_id() == pid]
    if not apps:
        print(f"no application of process {pid} on the bus", file=sys.stderr)
        return 2
    app = apps[0]
    windows = [w for w in children(app) if w.name == caption and showing(w)]
    if not windows:
        print(f"no window {caption!r} showing", file=sys.stderr)
        return 2
    window = windows[0]

    out = []
    describe(window, 1, out)
    print(f"[application] {app.name!r} — {app.description!r}")
    print("\n".join(out))

    faults = []
    if app.name != PROGRAM_NAME:
        faults.append(f"the application is read as {app.name!r}")
    wanted = ("alert", "dialog") if kind == "message" else ("frame", "dialog")
    if window.getRoleName() not in wanted:
        faults.append(f"{caption}: read as {window.getRoleName()}, not as {' or '.join(wanted)}")
    check(window, kind, faults)
    for fault in faults:
        print(f"atspi: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
