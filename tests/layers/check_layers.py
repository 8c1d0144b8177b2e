#!/usr/bin/env python3
"""Fails on an #include that reaches up or sideways between the program's layers, on a source
file that does not start from the header of its own name, and on a link of the build that
ARCHITECTURE.md's table of layers does not allow.

Who may include whom is said once, by the links of the build (kovgraph_layer's PUBLIC and
PRIVATE): CMake writes them out as build/layers/links.txt, one line "FOLDER: FOLDER ..." for
each folder of a layer or program. The linker sees only the libraries a layer links, and a
header-only include past them would go unnoticed, so the include lines themselves are read
here. Usage: check_layers.py SOURCE_ROOT LINKS_FILE
"""
import os
import re
import sys

# Not layers: they may use any of them.
OUTSIDE = {"tests", "bench", "fuzz", "tools", "docs", "packaging", "examples", "cmake"}

# Files with no header of their own name: the programs' entry points.
NO_OWN_HEADER = {"programs/kovgraph_main.cpp", "programs/replay_main.cpp", "programs/thumbnailer_main.cpp",
                 "programs/web_main.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
TABLE_ROW = re.compile(r"^\|\s*`([a-z/]+)/`\s*\|.*\|\s*([^|]+?)\s*\|\s*$")
FOLDER = re.compile(r"`([a-z/]+)/`")

ALLOWED = {}


def read_links(path):
    """The folders each folder may include, as the build's links give them."""
    allowed = {}
    with open(path, encoding="utf-8") as links:
        for line in links:
            folder, _, included = line.partition(":")
            if folder.strip():
                allowed[folder.strip()] = set(included.split())
    return allowed


def read_table(root):
    """ARCHITECTURE.md's layers, bottom first, each with the folders it may include."""
    rows = []
    with open(os.path.join(root, "ARCHITECTURE.md"), encoding="utf-8") as architecture:
        for line in architecture:
            if match := TABLE_ROW.match(line):
                rows.append((match.group(1), match.group(2)))
    table = {}
    for index, (folder, may_include) in enumerate(rows):
        if may_include == "everything":
            permitted = {row for row, _ in rows}
        elif may_include == "all of the above":
            permitted = {row for row, _ in rows[:index]}
        else:
            permitted = set(FOLDER.findall(may_include))
        table[folder] = permitted | {folder}
    return table


def nearest(folder, folders):
    """The longest of `folders` that `folder` is or lies in, or None."""
    best = None
    for candidate in folders:
        if folder == candidate or folder.startswith(candidate + "/"):
            if best is None or len(candidate) > len(best):
                best = candidate
    return best


def link_problems(table):
    """The links of the build that the table of layers does not allow."""
    problems = []
    for folder, included in sorted(ALLOWED.items()):
        row = nearest(folder, table)
        if row is None:
            problems.append(f"{folder}/: is no layer of ARCHITECTURE.md's table; give it a row there")
            continue
        for other in sorted(included):
            other_row = nearest(other, table)
            if other_row is None or other_row not in table[row]:
                problems.append(f"{folder}/: links the layer of {other}/, which ARCHITECTURE.md's table does not "
                                f"let {row}/ include")
    return problems


def folder_of(path):
    """The layer a path belongs to: the longest folder of a layer it lies in, or None."""
    return nearest(os.path.dirname(path), ALLOWED)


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
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    root = sys.argv[1]
    ALLOWED.update(read_links(sys.argv[2]))
    problems = link_problems(read_table(root))
    checked = 0
    for path in source_files(root):
        checked += 1
        layer = folder_of(path)
        if layer is None:
            problems.append(f"{path}: lies in no layer; give its folder a library (kovgraph_layer)")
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
