#!/usr/bin/env python3
"""Checks the include directions between the engine's folders.

Reads every `#include "..."` of the files below src/ and drivers/ and fails when one runs
against the allowed directions, or when the includes between folders form a circle. The
allowed directions are the table of the section "Include directions" in CONTRIBUTING.md:
one row per folder, the folders (or single headers) it may include, and why.

Usage: check_includes.py [ROOT] [--graph]
  ROOT     the repository (default: the folder above this script)
  --graph  also print the include graph between folders, one edge per line
"""

import argparse
import os
import re
import sys
from collections import defaultdict

SOURCE_ROOTS = ("src", "drivers")
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
RULES_HEADING = re.compile(r"^##\s+Include directions\s*$")
CODE = re.compile(r"`([^`]+)`")


def read_rules(rules_path):
    """{folder: set of folders or headers it may include}, from the table of the section."""
    rules = {}
    in_section = False
    with open(rules_path, encoding="utf-8") as rules_file:
        for line in rules_file:
            if line.startswith("## "):
                in_section = bool(RULES_HEADING.match(line))
                continue
            if not in_section or not line.startswith("|"):
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if len(cells) < 3:
                continue
            folder = CODE.findall(cells[0])
            if len(folder) != 1:
                continue  # the header row and its underline
            if not cells[2]:
                raise SystemExit(f"{rules_path}: the rule of {folder[0]} gives no reason")
            rules[folder[0]] = set(CODE.findall(cells[1]))
    if not rules:
        raise SystemExit(f"{rules_path}: no table in a section \"## Include directions\"")
    return rules


def folder_of(path, folders):
    """The longest rule folder that holds `path` (repository-relative), or None."""
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def source_files(root):
    for source_root in SOURCE_ROOTS:
        for directory, _, names in os.walk(os.path.join(root, source_root)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root)


def resolve(root, including, included):
    """The repository-relative path of an included file: beside the including file, else
    below src/; None when neither exists."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), included))
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    below_src = os.path.normpath(os.path.join("src", included))
    if os.path.isfile(os.path.join(root, below_src)):
        return below_src
    return None


def find_circles(edges):
    """Every set of folders that reach each other (Tarjan): a closed path through it, and
    its members."""
    index, low, stack, on_stack, circles = {}, {}, [], set(), []

    def visit(folder):
        index[folder] = low[folder] = len(index)
        stack.append(folder)
        on_stack.add(folder)
        for target in sorted(edges[folder]):
            if target not in index:
                visit(target)
                low[folder] = min(low[folder], low[target])
            elif target in on_stack:
                low[folder] = min(low[folder], index[target])
        if low[folder] == index[folder]:
            members = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                members.append(member)
                if member == folder:
                    break
            if len(members) > 1:
                circles.append((closed_path(members, edges), sorted(members)))

    for folder in sorted(edges):
        if folder not in index:
            visit(folder)
    return circles


def closed_path(members, edges):
    """A path from the first member back to itself inside the members (breadth first)."""
    start, inside = min(members), set(members)
    previous, queue = {start: None}, [start]
    while queue:
        folder = queue.pop(0)
        for target in sorted(edges[folder]):
            if target == start:
                path = [folder]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if target in inside and target not in previous:
                previous[target] = folder
                queue.append(target)
    return sorted(members)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--graph", action="store_true")
    options = parser.parse_args()
    root = os.path.abspath(options.root)
    rules_path = os.path.join(root, "CONTRIBUTING.md")
    rules = read_rules(rules_path)

    problems = []
    edges = defaultdict(set)
    edge_counts = defaultdict(int)
    files = includes = 0
    for path in source_files(root):
        files += 1
        folder = folder_of(path, rules)
        if folder is None:
            problems.append(f"{path}: its folder has no row in the include directions of "
                            "CONTRIBUTING.md")
            continue
        edges[folder]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                includes += 1
                included = match.group(1)
                target_path = resolve(root, path, included)
                if target_path is None:
                    problems.append(f'{path}:{number}: includes "{included}", which is no '
                                    "file beside it or below src/")
                    continue
                target = folder_of(target_path, rules)
                if target == folder:
                    continue
                if target is None:
                    problems.append(f'{path}:{number}: includes "{included}", whose folder '
                                    "has no row in the include directions")
                    continue
                edges[folder].add(target)
                edge_counts[(folder, target)] += 1
                if target not in rules[folder] and target_path not in rules[folder]:
                    problems.append(f'{path}:{number}: includes "{included}" ({target}), '
                                    f"which {folder} may not include")

    for path, members in find_circles(edges):
        problems.append("circle between folders: " + " -> ".join(path) +
                        " (these reach each other: " + ", ".join(members) + ")")

    if options.graph:
        for (folder, target), count in sorted(edge_counts.items()):
            print(f"{folder} -> {target} ({count})")
    for problem in problems:
        print(problem)
    if problems:
        print(f"include check: {len(problems)} problem(s); the allowed directions are in "
              f"{rules_path}")
        return 1
    print(f"include check: {files} files, {includes} includes, {len(edge_counts)} directions "
          "between folders, all allowed, no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
