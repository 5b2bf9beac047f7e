#!/usr/bin/env python3
"""The project's files a tick runs, and the calls between them, file to file.

Reads a callgrind output of tick_instructions built with debug information:
    cmake --preset bench -B build/benchg -DCMAKE_CXX_FLAGS=-g
    cmake --build build/benchg --target tick_instructions
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=ticks.out \\
        build/benchg/bench/tick_instructions
    bench/tick_files.py ticks.out "$PWD"
A call made through the standard library's own code (a std::function, say) counts as the call
of the project's file that made it, to the project's file it reached.
"""
import collections
import re
import sys


def main(path, root):
    root = root.rstrip("/") + "/"
    mine = lambda f: f is not None and f.startswith(root)
    std = lambda f: f is not None and f.startswith("/usr/include/c++/")
    ids = collections.defaultdict(dict)

    def name(kind, text):  # callgrind names a file or function once, then by its number
        m = re.match(r"\((\d+)\)(?: (.*))?", text)
        if not m:
            return text
        if m.group(2) is not None:
            ids[kind][m.group(1)] = m.group(2)
        return ids[kind].get(m.group(1), "?")

    calls = collections.Counter()  # ((file, function), (file, function)) -> calls
    ran = set()
    fl = fn = cfl = cfn = inlined = pending = None
    with open(path, errors="replace") as out:
        for line in out:
            key, _, value = line.rstrip("\n").partition("=")
            if key == "fl":
                fl = inlined = name("fl", value)
                cfl = None
            elif key in ("fi", "fe"):
                inlined = name("fl", value)
            elif key == "fn":
                fn = name("fn", value)
                inlined = fl
            elif key in ("cfl", "cfi"):
                cfl = name("fl", value)
            elif key == "cfn":
                cfn = name("fn", value)
            elif key == "calls":
                pending = int(value.split()[0])
            elif line[:1].isdigit() or line[:1] in "+-*":
                if pending is not None:
                    caller = inlined if mine(inlined) else fl
                    calls[((caller, fn), (cfl or fl, cfn))] += pending
                    pending = cfl = None
                else:
                    ran.add(inlined)
    callees = collections.defaultdict(list)
    for (a, b), n in calls.items():
        callees[a].append((b, n))
    between = collections.Counter()
    for (a, b), n in calls.items():
        if not mine(a[0]):
            continue
        todo, seen = [(b, n)], set()
        while todo:
            node, count = todo.pop()
            if node in seen:
                continue
            seen.add(node)
            if mine(node[0]):
                if node[0] != a[0]:
                    between[(a[0][len(root):], node[0][len(root):])] += count
            elif std(node[0]):
                todo += callees[node]
    files = sorted(f[len(root):] for f in ran if mine(f))
    print(f"files: {len(files)} in {len({f.rsplit('/', 1)[0] for f in files})} folders")
    for f in files:
        print("  ", f)
    print("calls between files (over all the ticks measured):")
    for (a, b), n in sorted(between.items()):
        print(f"   {a} -> {b}  {n}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
