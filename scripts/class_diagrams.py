#!/usr/bin/env python3
"""Draws one class diagram per stage from the headers: inheritance, and the fields by which the
system's classes own or borrow one another, each class in the folder of the tree that holds it
(the platform layer's by the public header that declares it). Writes Graphviz sources and SVGs to docs/classes/;
with --check, writes nothing and fails when the committed sources differ from the headers."""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADERS = [p for d in ("geometry", "clock", "dialog", "window") for p in sorted((ROOT / d).glob("*.h"))]
LAYER_HEADERS = sorted((ROOT / "platform" / "include").glob("*.h"))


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
                classes[current] = {"base": m.group(3), "param": m.group(1), "fields": [],
                                    "folder": header.parent.name + "/"}
            elif line.startswith("};"):
                current = None
            elif current and (m := FIELD.match(line)):
                owned = m.group(4) is None or m.group(1) is None
                kind = m.group(2) or m.group(3) or m.group(4)
                classes[current]["fields"].append((kind, m.group(5), owned))
    return classes


def layer_headers():
    """Maps each class of the platform layer's public headers to its header."""
    declared = {}
    for header in LAYER_HEADERS:
        for line in header.read_text(encoding="utf-8").splitlines():
            if m := re.match(r"^(?:template <[^>]*> )?(?:class|struct) (\w+)\b[^;]*$", line):
                declared.setdefault(m.group(1), header.relative_to(ROOT).as_posix())
    return declared


def namespace(name):
    """The namespace part of a qualified name ("etape2::"), empty for a global name."""
    return name.rsplit("::", 1)[0] + "::" if "::" in name else ""


def resolve(name, ns, classes):
    """The class a name in namespace `ns` means: the namespace's own, or else the global one."""
    return ns + name if ns + name in classes else name


def base_of(name, classes):
    """The class a class derives from, its template arguments left out."""
    return resolve(re.sub(r"<.*>", "", classes[name]["base"]), namespace(name), classes)


def ancestry(name, classes):
    """The class and its bases, up to the first that is not the system's."""
    chain = [name]
    while chain[-1] in classes:
        chain.append(base_of(chain[-1], classes))
    return chain


def fields_of(name, classes, horloge):
    """The fields of a class as (class, field, owned); its template parameter is the clock."""
    info = classes.get(name, {})
    for kind, field, owned in info.get("fields", []):
        if kind == info.get("param"):
            kind = horloge
        yield resolve(kind, namespace(name), classes), field, owned


def stage_diagram(stage, classes):
    horloge = f"etape{stage}::THorloge"
    # The window and its template base, the clock of its stage and its bases, the points, and
    # everything reached through fields; then their bases.
    wanted = {"TPoint", "TPointPolaire", *ancestry(STAGES[stage], classes), *ancestry(horloge, classes)}
    pending = list(wanted)
    while pending:
        for kind, _, _ in fields_of(pending.pop(), classes, horloge):
            if kind in classes and kind not in wanted:
                wanted.add(kind)
                pending.append(kind)
    wanted |= {base_of(name, classes) for name in wanted & classes.keys()}
    lines = [
        f'digraph "{PROGRAMS[stage]}" {{',
        '  rankdir=BT; node [shape=box, fontname="Liberation Sans", fontsize=11];',
        '  edge [fontname="Liberation Sans", fontsize=9];',
        f'  label="{PROGRAMS[stage]}: stage {stage}"; labelloc=t;',
    ]
    layer = layer_headers()
    folders = {}
    for name in sorted(wanted):
        folder = classes[name]["folder"] if name in classes else layer.get(name, "platform/include/")
        folders.setdefault(folder, []).append(name)
    for index, (folder, names) in enumerate(sorted(folders.items())):
        ours = not folder.startswith("platform/")
        lines.append(f'  subgraph cluster_{index} {{ label="{folder}"; style=dashed; color="#999999";')
        for name in names:
            style = "" if ours else ', style=dashed, fontcolor="#555555"'
            label = f"{name}<{horloge}>" if classes.get(name, {}).get("param") else name
            lines.append(f'    "{name}" [label="{label}"{style}];')
        lines.append("  }")
    for name in sorted(wanted & classes.keys()):
        lines.append(f'  "{name}" -> "{base_of(name, classes)}" [arrowhead=empty];')
        for kind, field, owned in fields_of(name, classes, horloge):
            if kind not in wanted:
                continue
            if owned:
                lines.append(f'  "{kind}" -> "{name}" [label="{field}", arrowtail=diamond, dir=back];')
            else:
                lines.append(f'  "{name}" -> "{kind}" [label="{field}", style=dashed, arrowhead=vee];')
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
