#!/usr/bin/env python3
"""Draws one class diagram per stage from the headers: inheritance, and the fields by which the
system's classes own or borrow one another. Writes Graphviz sources and SVGs to docs/classes/;
with --check, writes nothing and fails when the committed sources differ from the headers."""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADERS = [p for d in ("geometry", "clock", "dialog", "window") for p in sorted((ROOT / d).glob("*.h"))]


def read_programs():
    """Maps each stage to its program, from the list the build reads too (in stage order)."""
    lines = (ROOT / "programs" / "programs.txt").read_text(encoding="utf-8").splitlines()
    names = [line.split()[0] for line in lines if line and not line.startswith("#")]
    return dict(enumerate(names, start=1))


def main_window(program):
    """The main window class that the program block declares."""
    block = (ROOT / "programs" / f"{program}.cpp").read_text(encoding="utf-8")
    return re.search(r"(Tfm_\w+)\* ", block).group(1)


PROGRAMS = read_programs()
STAGES = {stage: main_window(program) for stage, program in PROGRAMS.items()}

CLASS = re.compile(r"^(?:template <class (\w+)> )?(?:class|struct) (\w+)\s*:\s*(?:public )?([\w:<>]+)\s*\{")
# An owned field (a unique_ptr or a plain member of a class type), or a borrowed pointer; a
# pointer to const is borrowed, any other pointer owned.
FIELD = re.compile(r"^\s+(const )?(?:std::unique_ptr<([\w:]+)>|(T[\w:]+)|([\w:]+)\*) (\w+)\s*[;={]")


def read_classes():
    """Maps each class, qualified by its namespace, to its base and its pointer fields."""
    classes = {}
    for header in HEADERS:
        namespace, current = "", None
        for line in header.read_text(encoding="utf-8").splitlines():
            if m := re.match(r"^namespace (\w+) \{", line):
                namespace = m.group(1) + "::"
            elif m := CLASS.match(line):
                current = namespace + m.group(2)
                classes[current] = {"base": m.group(3), "param": m.group(1), "fields": []}
            elif line.startswith("};"):
                current = None
            elif current and (m := FIELD.match(line)):
                owned = m.group(4) is None or m.group(1) is None
                kind = m.group(2) or m.group(3) or m.group(4)
                classes[current]["fields"].append((kind, m.group(5), owned))
    return classes


def resolve(name, namespace, classes):
    if namespace + name in classes:
        return namespace + name
    return name


def stage_diagram(stage, classes):
    window = STAGES[stage]
    horloge = f"etape{stage}::THorloge"
    wanted = {window, "TPoint", "TPointPolaire"}
    # The window, its template base, and the clock chain of its stage.
    chain = [window]
    while chain[-1] in classes:
        base = classes[chain[-1]]["base"]
        base = re.sub(r"<.*>", "", base)
        ns = chain[-1].rsplit("::", 1)[0] + "::" if "::" in chain[-1] else ""
        chain.append(resolve(base, ns, classes))
    clock_chain = [horloge]
    while clock_chain[-1] in classes:
        base = classes[clock_chain[-1]]["base"]
        ns = clock_chain[-1].rsplit("::", 1)[0] + "::"
        clock_chain.append(resolve(base, ns, classes))
    wanted |= set(chain) | set(clock_chain)
    # Everything reached through fields.
    pending = list(wanted)
    while pending:
        name = pending.pop()
        for kind, _, _ in classes.get(name, {}).get("fields", []):
            if kind == classes.get(name, {}).get("param"):
                kind = horloge
            kind = resolve(kind, name.rsplit("::", 1)[0] + "::" if "::" in name else "", classes)
            if kind in classes and kind not in wanted:
                wanted.add(kind)
                pending.append(kind)
    for name in list(wanted & classes.keys()):
        ns = name.rsplit("::", 1)[0] + "::" if "::" in name else ""
        wanted.add(resolve(re.sub(r"<.*>", "", classes[name]["base"]), ns, classes))
    lines = [
        f'digraph "{PROGRAMS[stage]}" {{',
        '  rankdir=BT; node [shape=box, fontname="Liberation Sans", fontsize=11];',
        '  edge [fontname="Liberation Sans", fontsize=9];',
        f'  label="{PROGRAMS[stage]}: stage {stage}"; labelloc=t;',
    ]
    for name in sorted(wanted):
        style = "" if name in classes else ', style=dashed, fontcolor="#555555"'
        label = f"{name}<{horloge}>" if classes.get(name, {}).get("param") else name
        lines.append(f'  "{name}" [label="{label}"{style}];')
    for name in sorted(wanted & classes.keys()):
        info = classes[name]
        base = re.sub(r"<.*>", "", info["base"])
        ns = name.rsplit("::", 1)[0] + "::" if "::" in name else ""
        base = resolve(base, ns, classes)
        lines.append(f'  "{name}" -> "{base}" [arrowhead=empty];')
        for kind, field, owned in info["fields"]:
            if kind == info["param"]:
                kind = horloge
            kind = resolve(kind, ns, classes)
            if kind not in wanted:
                continue
            arrow = "arrowtail=diamond, dir=back" if owned else "style=dashed, arrowhead=vee"
            lines.append(f'  "{kind}" -> "{name}" [label="{field}", {arrow}];' if owned
                         else f'  "{name}" -> "{kind}" [label="{field}", {arrow}];')
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    classes = read_classes()
    out = ROOT / "docs" / "classes"
    if sys.argv[1:] == ["--check"]:
        stale = [f"etape{stage}.dot" for stage in STAGES
                 if not (out / f"etape{stage}.dot").exists()
                 or (out / f"etape{stage}.dot").read_text(encoding="utf-8") != stage_diagram(stage, classes)]
        if stale:
            sys.exit(f"stale class diagrams: {', '.join(stale)}; run scripts/docs.sh")
        print("class diagrams: up to date")
        return
    out.mkdir(parents=True, exist_ok=True)
    for stage in STAGES:
        dot = out / f"etape{stage}.dot"
        dot.write_text(stage_diagram(stage, classes), encoding="utf-8")
        subprocess.run(["dot", "-Tsvg", str(dot), "-o", str(dot.with_suffix(".svg"))], check=True)
        print(dot.with_suffix(".svg"))


if __name__ == "__main__":
    main()
