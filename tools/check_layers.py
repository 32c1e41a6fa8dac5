#!/usr/bin/env python3
"""Checks that the layers tell one story: the CMake libraries, the layers table of
docs/architecture.md and the includes under src/.

  check_layers.py --map build/release/layers/layers.txt --src src --docs docs/architecture.md

The map is written by src/CMakeLists.txt: one line per layer, "folder: folder folder", the layers
it builds on directly. A layer may include its own headers and those of every layer below it (the
closure of what it builds on). The check fails, naming the file and line, on:
  - an include of a layer that is not below (headers too: the build only sees the ones it compiles),
  - an include that climbs out of the include roots ("../"), or names a project file that does not exist,
  - a source folder under src/ that is no layer, or a layer of the map with no folder,
  - a row of the docs' layers table whose "builds on" differs from the map, or a layer missing there.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TABLE_ROW = re.compile(r"^\|\s*`([a-z0-9_]+)/`\s*\|([^|]*)\|")


def read_map(path):
    layers = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip():
            continue
        name, sep, uses = line.partition(":")
        if not sep:
            sys.exit(f"{path}:{number}: not a layer line: {line!r}")
        layers[name.strip()] = uses.split()
    return layers


def closure(layers):
    below = {}

    def walk(name, seen):
        if name in below:
            return below[name]
        if name in seen:
            sys.exit(f"layers: {' -> '.join(seen + [name])} goes round in a circle")
        result = set()
        for used in layers.get(name, []):
            result.add(used)
            result |= walk(used, seen + [name])
        below[name] = result
        return result

    for name in layers:
        walk(name, [])
    return below


def check_includes(src, layers, below):
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src)
        if len(rel.parts) < 2:
            problems.append(f"src/{rel}: a source outside every layer folder")
            continue
        layer = rel.parts[0]
        if layer not in layers:
            problems.append(f"src/{rel}: folder {layer}/ is no layer of src/CMakeLists.txt")
            continue
        allowed = below[layer] | {layer}
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            where = f"src/{rel}:{number}"
            if target.startswith("../") or "/../" in target:
                problems.append(f"{where}: \"{target}\" climbs out of the include roots")
                continue
            first = target.split("/")[0]
            if "/" not in target or first not in layers:
                continue  # a header beside the file, or not ours
            if not (src / target).is_file():
                problems.append(f"{where}: \"{target}\" does not exist")
            elif first not in allowed:
                problems.append(f"{where}: {layer}/ may not include {first}/ (\"{target}\"): "
                                f"{layer}/ may use only {', '.join(sorted(below[layer])) or 'nothing of ours'}")
    for layer in layers:
        if not (src / layer).is_dir():
            problems.append(f"src/CMakeLists.txt: layer {layer} has no folder src/{layer}/")
    return problems


def check_docs(docs, layers):
    problems = []
    rows = {}
    for number, line in enumerate(docs.read_text().splitlines(), 1):
        match = TABLE_ROW.match(line)
        if match:
            rows[match.group(1)] = (number, re.findall(r"`([a-z0-9_]+)/`", match.group(2)))
    for layer, uses in layers.items():
        if layer not in rows:
            problems.append(f"{docs}: the layers table has no row for `{layer}/`")
            continue
        number, documented = rows[layer]
        if sorted(documented) != sorted(uses):
            problems.append(f"{docs}:{number}: `{layer}/` builds on {', '.join(sorted(uses)) or 'nothing'} "
                            f"in src/CMakeLists.txt, the table says {', '.join(sorted(documented)) or 'nothing'}")
    for layer, (number, _) in rows.items():
        if layer not in layers:
            problems.append(f"{docs}:{number}: `{layer}/` is no layer of src/CMakeLists.txt")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--map", required=True, type=pathlib.Path)
    parser.add_argument("--src", required=True, type=pathlib.Path)
    parser.add_argument("--docs", required=True, type=pathlib.Path)
    args = parser.parse_args()
    layers = read_map(args.map)
    below = closure(layers)
    problems = check_includes(args.src, layers, below) + check_docs(args.docs, layers)
    for problem in problems:
        print(problem)
    if problems:
        print(f"layers: {len(problems)} problem(s)")
        return 1
    print(f"layers: {len(layers)} layers; the includes, the libraries and the table agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
