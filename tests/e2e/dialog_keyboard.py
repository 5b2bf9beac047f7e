"""dialwake's alarm dialog from the keyboard alone, read through the accessibility bus.

dialog_keyboard.py PID reopen: the dialog opened, closed by Ok and by "annuler", and opened again
each time by the keyboard starts on its date, showing the date it proposes, and takes a typed date.
dialog_keyboard.py PID typed KEYS WORDS...: the date typed as KEYS on opening reads with WORDS.
dialog_keyboard.py PID clicked: a click on the hour, the minute and the date's day, each then typed
over, as the desktop's own date and time fields take it; the French dates."""
import re
import subprocess
import sys

import pyatspi
from atspi_reader import (application, descendants, fail, find, focused, key, pace, type_in,
                          until)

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


def labelled(dialog, label):
    """The dialog's field labelled by that label."""
    for node in descendants(dialog):
        for relation in node.getRelationSet():
            if (relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                    and relation.getTarget(0).name == label):
                return node
    fail(f"no field labelled by {label!r}")


def open_dialog():
    """Opens the dialog from the clock; its date field, which must have the focus."""
    key("Return")
    dialog = find(app, pyatspi.ROLE_DIALOG, "Programmation de l'alarme")
    until(10, lambda: showing(dialog))
    date = labelled(dialog, "Date : ")
    if not focused(date, 5):
        fail("the dialog does not open on its date")
    return date


def text(node):
    return node.queryText().getText(0, -1)


def closed():
    if not focused(clock, 5):
        fail("the dialog did not close back to the clock")


def click(node, offset):
    """Clicks the middle of one character of a field's text, as the screen shows it."""
    x, y, width, height = node.queryText().getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
    if width <= 0 or height <= 0:
        fail(f"character {offset} of {text(node)!r} is not on the screen")
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                    "click", "1"], check=True)
    pace()


def clicked_then_typed(node, offset, keys, expected):
    """A click on a character of a field, then keys typed: the field reads as expected."""
    before = text(node)
    click(node, offset)
    type_in(keys)
    if not until(5, lambda: expected(text(node))):
        fail(f"clicked at {offset} of {before!r} and typed {keys!r}: it reads {text(node)!r}")
    print(f"clicked: at {offset} of {before!r}, {keys!r} typed reads {text(node)!r}")


if sys.argv[2] == "clicked":
    # The date opens with the focus; the time is clicked from there, then the date again.
    date = open_dialog()
    time = labelled(find(app, pyatspi.ROLE_DIALOG, "Programmation de l'alarme"), "Heure : ")
    hour, minute = (int(part) for part in text(time).split(":"))
    hour, minute = (hour + 5) % 24, (minute + 17) % 60  # unlike the time shown
    clicked_then_typed(time, 0, f"{hour:02}", lambda shown: shown.startswith(f"{hour:02}:"))
    clicked_then_typed(time, 4, f"{minute:02}", lambda shown: shown == f"{hour:02}:{minute:02}")
    day = re.search(r"\b\d+\b", text(date))
    if day is None:
        fail(f"no day of the month in {text(date)!r}")
    # On the day's last character, its right half: the click is the day's, not what follows.
    clicked_then_typed(date, day.end() - 1, "20 3 2030",
                       lambda shown: "20 mars 2030" in shown)
    # The weekday takes no digits: they go to the day of the month, then on as typed.
    clicked_then_typed(date, 0, "5 3 2031", lambda shown: shown.endswith(" 5 mars 2031"))
    key("Tab", "Tab", "Tab", "Tab", "Return")  # "annuler"
    closed()
    sys.exit(0)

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
