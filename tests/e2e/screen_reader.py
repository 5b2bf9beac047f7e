"""A program as a screen reader reads it through the accessibility bus.

screen_reader.py PID: dialwake, started at 10:15:40 on 5 March 2002, driven from the keyboard
alone. screen_reader.py PID CAPTION DESCRIPTION: the frame of that caption holds a focusable
graphic named "Horloge" with that description."""
import sys

import pyatspi
from atspi_reader import application, descendants, fail, find, focused, key, type_in, until
from gi.repository import GLib

PID = int(sys.argv[1])


def described(clock, description):
    return until(10, lambda: clock.description == description)


app = application(PID)
if len(sys.argv) == 4:
    clock = find(find(app, pyatspi.ROLE_FRAME, sys.argv[2]), pyatspi.ROLE_IMAGE, "Horloge")
    if not clock.getState().contains(pyatspi.STATE_FOCUSABLE):
        fail(f"the clock of {sys.argv[2]!r} cannot take the focus")
    if not described(clock, sys.argv[3]):
        fail(f"the clock of {sys.argv[2]!r} is described as {clock.description!r}")
    sys.exit(0)

frame = find(app, pyatspi.ROLE_FRAME, "Alarme")
clock = find(frame, pyatspi.ROLE_IMAGE, "Horloge")

# The time at the faked moment, then its change across the minute, told by an event.
if not described(clock, "10 heures 15, mardi 5 mars 2002"):
    fail(f"the clock's description at 10:15: {clock.description!r}")
told = []
loop = GLib.MainLoop()


def on_description(event):
    if event.source == clock:
        told.append(clock.description)
        loop.quit()


pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
GLib.timeout_add_seconds(40, loop.quit)
loop.run()
pyatspi.Registry.deregisterEventListener(on_description, "object:property-change:accessible-description")
if told != ["10 heures 16, mardi 5 mars 2002"]:
    fail(f"the change across the minute: {told!r}")

# Tab to the clock after the five buttons, and Return opens the dialog.
for _ in range(6):
    if focused(clock):
        break
    key("Tab")
if not focused(clock):
    fail("Tab does not reach the clock")
key("Return")
dialog = find(app, pyatspi.ROLE_DIALOG, "Programmation de l'alarme")

# Each field is labelled by its label.
labels = {}
for node in descendants(dialog):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels[relation.getTarget(0).name] = node
for label in ("Date : ", "Heure : ", "Libellé"):
    if label not in labels:
        fail(f"no field labelled by {label!r}: {sorted(labels)}")
date = labels["Date : "]
if not focused(date):
    fail("the dialog does not open on its date")

# A date typed as it is written, read back from the picker; the time, the label; Ok.
type_in("20/3/2027")
shown = date.queryText().getText(0, -1)
if shown != "samedi 20 mars 2027":
    fail(f"the date typed reads {shown!r}")
key("Tab")
type_in("10:16")
key("Tab")
type_in("Lever")
key("Tab")
key("Return")
until(10, lambda: "Alarme le" in clock.description)
expected = "Alarme le samedi 20 mars 2027 à 10 heures 16 : Lever"
if not clock.description.endswith(". " + expected):
    fail(f"the armed alarm is not told: {clock.description!r}")
print("screen reader: ok")
