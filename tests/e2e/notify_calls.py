#!/usr/bin/env python3
"""Finds, in a dbus-monitor record, the Notify call with a given summary (and body, if given)
and the server's answer.

Prints "ID APP|ICON|SUMMARY|BODY|ACTIONS|HINTS|TIMEOUT" (hints sorted, as key=value) and exits 0
when the server answered it with an id; exits 1 when there is no such call or no answer.

With --icon ICON: prints the image file a server finds for a Notify call's icon, as a desktop's
server looks for it (a file:// address or an absolute path, or a name in the hicolor theme of
$XDG_DATA_HOME and $XDG_DATA_DIRS), and exits 0 when it is a PNG or SVG image; exits 1 when
there is none.
"""
import glob
import os
import re
import sys
import urllib.parse


def messages(lines):
    """The record's messages: (header, argument lines)."""
    current = None
    for line in lines:
        if line.startswith(" "):
            if current:
                current[1].append(line.strip())
        elif line.strip():
            current = (line, [])
            yield current


def parse(tokens, i):
    """The value written from tokens[i] on, and the index after it."""
    token = tokens[i]
    if token.startswith("variant"):
        rest = token[len("variant"):].strip()
        return parse([rest] + tokens[i + 1:], 0)[0], parse_end(tokens, i, rest)
    if token.startswith("string "):
        return token[len('string "'):-1], i + 1
    if token.startswith("array") and token.endswith("["):
        items, i = [], i + 1
        while tokens[i] != "]":
            item, i = parse(tokens, i)
            items.append(item)
        return items, i + 1
    if token == "dict entry(":
        key, i = parse(tokens, i + 1)
        value, i = parse(tokens, i)
        return (key, value), i + 1  # past ")"
    return token.split()[-1], i + 1


def parse_end(tokens, i, rest):
    """Where a variant whose value begins on its own line ends."""
    return i + parse([rest] + tokens[i + 1:], 0)[1]


def arguments(tokens):
    values, i = [], 0
    while i < len(tokens):
        value, i = parse(tokens, i)
        values.append(value)
    return values


def main(record, summary, body=None):
    with open(record, encoding="utf-8", errors="replace") as f:
        found = list(messages(f))
    for header, tokens in found:
        if "member=Notify" not in header or not header.startswith("method call"):
            continue
        args = arguments(tokens)
        if len(args) != 8 or args[3] != summary or body not in (None, args[4]):
            continue
        sender = re.search(r"sender=(\S+)", header).group(1)
        serial = re.search(r" serial=(\d+)", header).group(1)
        for answer, answer_tokens in found:
            if (answer.startswith("method return")
                    and f"destination={sender} " in answer
                    and f"reply_serial={serial}" in answer.split()):
                app, _, icon, summary_, body, actions, hints, timeout = args
                hints = ",".join(f"{k}={v}" for k, v in sorted(hints))
                print(f"{arguments(answer_tokens)[0]} {app}|{icon}|{summary_}|{body}|"
                      f"{','.join(actions)}|{hints}|{timeout}")
                return 0
    return 1


def icon_files(icon):
    """The files that icon may name, in the order a server tries them."""
    if icon.startswith("file://"):
        return [urllib.parse.unquote(urllib.parse.urlparse(icon).path)]
    if icon.startswith("/"):
        return [icon]
    if not icon or "/" in icon:
        return []
    home = os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share")
    dirs = [home] + (os.environ.get("XDG_DATA_DIRS") or "/usr/local/share:/usr/share").split(":")
    return [f for d in dirs if d for ext in ("png", "svg")
            for f in sorted(glob.glob(f"{d}/icons/hicolor/*/apps/{glob.escape(icon)}.{ext}"))]


def is_image(path):
    try:
        with open(path, "rb") as f:
            start = f.read(4096)
    except OSError:
        return False
    return start.startswith(b"\x89PNG\r\n\x1a\n") or (path.endswith(".svg") and b"<svg" in start)


def resolve(icon):
    for path in icon_files(icon):
        if is_image(path):
            print(path)
            return 0
    return 1


if __name__ == "__main__":
    if sys.argv[1:2] == ["--icon"]:
        sys.exit(resolve(sys.argv[2]))
    sys.exit(main(*sys.argv[1:4]))
