#!/usr/bin/env python3
"""Fails on an #include that reaches up or sideways between the program's layers, and on a
source file that does not start from the header of its own name.

The linker sees only the libraries a layer links; a header-only include past them would go
unnoticed, so the include lines themselves are read here. Usage: check_layers.py SOURCE_ROOT
"""
import os
import re
import sys

# Each folder and the folders its files may include, bottom layer first. A folder not listed
# here holds no program code, or must be given its place before it can.
PROGRAM_LAYERS = ["screen", "state", "ui", "datafile"]
ALLOWED = {}
for index, layer in enumerate(PROGRAM_LAYERS):
    ALLOWED[layer] = set(PROGRAM_LAYERS[: index + 1])
# The graph and the set-up dialogs are siblings on the data file: neither includes the other,
# and the shell above brings them together.
ALLOWED["graph"] = set(PROGRAM_LAYERS) | {"graph"}
ALLOWED["setup"] = set(PROGRAM_LAYERS) | {"setup"}
ALLOWED["app"] = set(PROGRAM_LAYERS) | {"graph", "setup", "app"}
# The figures know only their own layout: they are handed samples, not recordings.
ALLOWED["figure"] = {"figure"}
ALLOWED["figure/cairo"] = {"figure", "figure/cairo"}
# The hosts present the machine and know nothing of the program's routines.
ALLOWED["host"] = {"screen", "host"}
ALLOWED["host/headless"] = {"screen", "host", "host/headless"}
ALLOWED["host/sdl"] = {"screen", "host", "host/sdl"}
ALLOWED["host/web"] = {"screen", "host", "host/web"}
ALLOWED["programs"] = set(ALLOWED) | {"programs"}

# Not layers: they may use any of them.
OUTSIDE = {"tests", "bench", "fuzz", "tools", "docs", "packaging", "examples", "cmake"}

# Files with no header of their own name: the programs' entry points.
NO_OWN_HEADER = {"programs/kovgraph_main.cpp", "programs/replay_main.cpp", "programs/thumbnailer_main.cpp",
                 "programs/web_main.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The layer a path belongs to: the longest listed folder it lies in, or None."""
    best = None
    for folder in ALLOWED:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def source_files(root):
    for directory, subdirectories, files in os.walk(root):
        relative = os.path.relpath(directory, root)
        top = relative.split(os.sep)[0]
        if relative != "." and (top.startswith(".") or top.startswith("build") or top in OUTSIDE):
            subdirectories[:] = []
            continue
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.normpath(os.path.join(relative, name)).replace(os.sep, "/")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    root = sys.argv[1]
    problems = []
    checked = 0
    for path in source_files(root):
        checked += 1
        layer = folder_of(path)
        if layer is None:
            problems.append(f"{path}: lies in no layer; give its folder a place in {sys.argv[0]}")
            continue
        with open(os.path.join(root, path), encoding="utf-8") as source:
            includes = [(number, match.group(1)) for number, line in enumerate(source, 1)
                        if (match := INCLUDE.match(line))]
        for number, included in includes:
            target = folder_of(included)
            if target is None:
                problems.append(f"{path}:{number}: includes \"{included}\", which lies in no layer")
            elif target not in ALLOWED[layer]:
                direction = "up" if layer in ALLOWED[target] else "sideways"
                problems.append(f"{path}:{number}: includes \"{included}\", {direction} from {layer}/, "
                                "which may include only " + ", ".join(sorted(f"{f}/" for f in ALLOWED[layer])))
        if path.endswith(".cpp") and path not in NO_OWN_HEADER:
            header = path[: -len(".cpp")] + ".h"
            if not os.path.exists(os.path.join(root, header)):
                problems.append(f"{path}: has no header of its name ({header})")
            elif not includes or includes[0][1] != header:
                problems.append(f"{path}: does not include {header} first")
    for problem in problems:
        print(problem)
    print(f"{checked} files checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
