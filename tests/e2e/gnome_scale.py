#!/usr/bin/env python3
"""Sets the scale of GNOME Shell's one monitor, as its display settings do: through
org.gnome.Mutter.DisplayConfig on the session bus, for the session (not stored).
   gnome_scale.py SCALE
"""
import re
import subprocess
import sys


def call(method, *args):
    return subprocess.run(["gdbus", "call", "--session", "--dest", "org.gnome.Mutter.DisplayConfig",
                           "--object-path", "/org/gnome/Mutter/DisplayConfig", "--method",
                           "org.gnome.Mutter.DisplayConfig." + method, *args],
                          capture_output=True, text=True, check=True).stdout


state = call("GetCurrentState")
serial = re.match(r"\(uint32 (\d+)", state).group(1)
connector = re.search(r"\(\('([^']+)'", state).group(1)
mode = re.search(r"\[\('([^']+)'", state).group(1)
TEMPORARY = "1"
call("ApplyMonitorsConfig", serial, TEMPORARY,
     f"[(0, 0, {sys.argv[1]}, 0, true, [('{connector}', '{mode}', @a{{sv}} {{}})])]", "{}")
