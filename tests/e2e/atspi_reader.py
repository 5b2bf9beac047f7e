"""What the end-to-end tests share to read a program as a screen reader does, through the
accessibility bus, and to drive it from the keyboard."""
import subprocess
import sys
import time

import pyatspi


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)
    time.sleep(0.3)


def type_in(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)
    time.sleep(0.3)


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name=None, seconds=10):
    """The first accessible of that role (and name) under root, waiting for it to appear."""
    for _ in range(seconds * 10):
        for node in descendants(root):
            if node.getRole() == role and (name is None or node.name == name):
                return node
        time.sleep(0.1)
    fail(f"no {pyatspi.Role(role)!s} named {name!r}")


def application(pid):
    """The program of that process on the bus, waiting for it to appear."""
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.1)
    fail("the program is not on the accessibility bus")


def focused(node, seconds=0):
    """Whether the node has the focus, waiting up to that long for it to take it."""
    for _ in range(seconds * 10):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return True
        time.sleep(0.1)
    return node.getState().contains(pyatspi.STATE_FOCUSED)
