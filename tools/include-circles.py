#!/usr/bin/env python3
"""Lists the include circles between the modules of a source folder.

usage: include-circles.py [FOLDER]   (default: src/system of this repository)

A module is a header and its .cpp: the files that share a stem. A header
with no .cpp of its own is private to the module whose stem begins its name
(the longest such stem: SysX11Xlib.h is SysX11's), else a module by itself.
Module A includes module B when a file of A has `#include "DIR/<B's file>"`,
DIR being the folder's own name, as the sources write it. A circle is a
cycle in that graph; each is printed once, with the include lines that make
it. Prints "no circles" and exits 0, or prints them and exits 1.
"""
import pathlib
import re
import sys

SOURCE_ENDINGS = {".h", ".hpp", ".cpp", ".cc"}


def modules_of(files):
    """The module each file belongs to, by the rule above."""
    owners = sorted({f.stem for f in files if f.suffix in {".cpp", ".cc"}}, key=len, reverse=True)
    module = {}
    for f in files:
        if f.stem in owners:
            module[f] = f.stem
        else:
            module[f] = next((o for o in owners if f.stem.startswith(o)), f.stem)
    return module


def include_graph(folder):
    """Edges module -> module, each with the include lines that make it."""
    files = sorted(p for p in folder.iterdir() if p.is_file() and p.suffix in SOURCE_ENDINGS)
    module = modules_of(files)
    by_name = {f.name: f for f in files}
    pattern = re.compile(r'^\s*#\s*include\s+"' + re.escape(folder.name) + r'/([^"]+)"')
    edges = {m: {} for m in module.values()}
    for f in files:
        for number, line in enumerate(f.read_text(errors="replace").splitlines(), 1):
            found = pattern.match(line)
            if not found or found.group(1) not in by_name:
                continue
            target = module[by_name[found.group(1)]]
            if target != module[f]:
                edges[module[f]].setdefault(target, []).append(f"{f.name}:{number} includes {found.group(1)}")
    return edges


def circles(edges):
    """Every elementary cycle, each once: it starts at its least module."""
    found = []
    for start in sorted(edges):
        path = [start]

        def walk(node):
            for following in sorted(edges[node]):
                if following == start:
                    found.append(path + [start])
                elif following > start and following not in path:
                    path.append(following)
                    walk(following)
                    path.pop()

        walk(start)
    return found


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = pathlib.Path(argv[1]) if len(argv) == 2 else pathlib.Path(__file__).resolve().parent.parent / "src" / "system"
    if not folder.is_dir():
        print(f"include-circles: no folder {folder}", file=sys.stderr)
        return 2
    edges = include_graph(folder.resolve())
    found = circles(edges)
    if not found:
        print(f"no circles among the {len(edges)} modules of {folder}")
        return 0
    for cycle in found:
        print("circle: " + " -> ".join(cycle))
        for source, target in zip(cycle, cycle[1:]):
            for line in edges[source][target]:
                print("  " + line)
    print(f"{len(found)} circle{'s' if len(found) != 1 else ''} among the {len(edges)} modules of {folder}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
