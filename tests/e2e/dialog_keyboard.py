"""dialwake's alarm dialog from the keyboard alone, read through the accessibility bus.

dialog_keyboard.py PID reopen: the dialog opened, closed by Ok and by "annuler", and opened again
each time by the keyboard starts on its date, showing the date it proposes, and takes a typed date.
dialog_keyboard.py PID typed KEYS WORDS...: the date typed as KEYS on opening reads with WORDS."""
import sys

import pyatspi
from atspi_reader import application, descendants, fail, find, focused, key, type_in, until

PID = int(sys.argv[1])


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


app = application(PID)
clock = find(find(app, pyatspi.ROLE_FRAME, "Alarme"), pyatspi.ROLE_IMAGE, "Horloge")
for _ in range(6):
    if focused(clock, 1):
        break
    key("Tab")
if not focused(clock, 5):
    fail("Tab does not reach the clock")


def open_dialog():
    """Opens the dialog from the clock; its date field, which must have the focus."""
    key("Return")
    dialog = find(app, pyatspi.ROLE_DIALOG, "Programmation de l'alarme")
    until(10, lambda: showing(dialog))
    date = None
    for node in descendants(dialog):
        for relation in node.getRelationSet():
            if (relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                    and relation.getTarget(0).name == "Date : "):
                date = node
    if date is None:
        fail("no field labelled by 'Date : '")
    if not focused(date, 5):
        fail("the dialog does not open on its date")
    return date


def text(node):
    return node.queryText().getText(0, -1)


def closed():
    if not focused(clock, 5):
        fail("the dialog did not close back to the clock")


if sys.argv[2] == "typed":
    date = open_dialog()
    type_in(sys.argv[3])
    until(5, lambda: all(word in text(date) for word in sys.argv[4:]))
    shown = text(date)
    for word in sys.argv[4:]:
        if word not in shown:
            fail(f"{sys.argv[3]!r} typed reads {shown!r}, without {word!r}")
    print(f"typed: {sys.argv[3]!r} reads {shown!r}")
    sys.exit(0)

date = open_dialog()
proposed = text(date)
type_in("20/3/2030")  # the system's language is French: day first
if not until(5, lambda: "2030" in text(date)):
    fail(f"the date typed reads {text(date)!r}")
# Ok: after the time, the label; the alarm is set and the dialog closes.
key("Tab", "Tab", "Tab", "Return")
closed()
date = open_dialog()
if text(date) != proposed:
    fail(f"reopened after Ok, the date reads {text(date)!r}, not {proposed!r}")
type_in("21/3/2030")
if not until(5, lambda: "21" in text(date) and "2030" in text(date)):
    fail(f"reopened after Ok, the date typed reads {text(date)!r}")
# "annuler", one Tab further.
key("Tab", "Tab", "Tab", "Tab", "Return")
closed()
date = open_dialog()
if text(date) != proposed:
    fail(f"reopened after 'annuler', the date reads {text(date)!r}, not {proposed!r}")
key("Tab", "Tab", "Tab", "Tab", "Return")
closed()
print("reopened: ok")
