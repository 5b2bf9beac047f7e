"""What the end-to-end tests share to read a program as a screen reader does, through the
accessibility bus, and to drive it from the keyboard."""
import subprocess
import sys
import time

import pyatspi


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def until(seconds, look):
    """Polls look until it gives a true value or the time is up, as the scripts' until_true does;
    its last value."""
    deadline = time.monotonic() + seconds
    while True:
        value = look()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(0.1)


def pace():
    """The pause a person makes between two actions; nothing is waited for with it."""
    time.sleep(0.3)


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)
    pace()


def type_in(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)
    pace()


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name=None, seconds=20):
    """The first accessible of that role (and name) under root, waiting for it to appear."""
    node = until(seconds, lambda: next((node for node in descendants(root) if node.getRole() == role
                                        and (name is None or node.name == name)), None))
    if node is None:
        fail(f"no {pyatspi.Role(role)!s} named {name!r} within {seconds} s")
    return node


def application(pid, seconds=30):
    """The program of that process on the bus, waiting for it to appear."""
    desktop = pyatspi.Registry.getDesktop(0)
    app = until(seconds, lambda: next((app for app in desktop
                                       if app is not None and app.get_process_id() == pid), None))
    if app is None:
        fail(f"the program is not on the accessibility bus within {seconds} s")
    return app


def focused(node, seconds=0):
    """Whether the node has the focus, waiting up to that long for it to take it."""
    return until(seconds, lambda: node.getState().contains(pyatspi.STATE_FOCUSED))
