#!/usr/bin/env python3
"""The include graph between the folders of src/game.

Prints each folder's includes of the other folders (with how many include lines make each
arrow), the folders in layers from the bottom (a folder sits above everything it includes,
folders that include each other both ways share a layer), and the pairs of folders that include
each other both ways with one include line for each direction.

--check exits 1 when the rules include any other folder of the game (they sit at the bottom).
Usage: scripts/include-graph.py [--check] [repo root]
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"game/([A-Za-z0-9_]+)/[^"]+"', re.M)


def read_graph(game_dir):
    folders = sorted(d for d in os.listdir(game_dir) if os.path.isdir(os.path.join(game_dir, d)))
    edges = defaultdict(list)  # (from, to) -> ["file: include", ...]
    for folder in folders:
        for base, _, files in os.walk(os.path.join(game_dir, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    target = m.group(1)
                    if target != folder and target in folders:
                        rel = os.path.relpath(path, game_dir)
                        edges[(folder, target)].append(f"{rel} -> {m.group(0).split(chr(34))[1]}")
    return folders, edges


def layers(folders, edges):
    """Folders from the bottom: each layer holds the folders whose includes all lie below or
    within their own group of mutual includes."""
    reach = {f: {t for (a, t) in edges if a == f} for f in folders}
    changed = True
    while changed:
        changed = False
        for f in folders:
            more = set().union(*(reach[t] for t in reach[f])) if reach[f] else set()
            if not more <= reach[f]:
                reach[f] |= more
                changed = True
    groups, seen = [], set()
    for f in folders:
        if f in seen:
            continue
        group = sorted({f} | {g for g in folders if g in reach[f] and f in reach[g]})
        seen |= set(group)
        groups.append(group)
    placed, result = set(), []
    while len(placed) < len(folders):
        layer = [g for g in groups if not set(g) <= placed and
                 all(t in placed or t in g for f in g for t in reach[f])]
        if not layer:  # cannot happen: the groups form no cycle
            layer = [g for g in groups if not set(g) <= placed]
        for g in layer:
            placed |= set(g)
        result.append(layer)
    return result


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    game_dir = os.path.join(root, "src", "game")
    folders, edges = read_graph(game_dir)

    print("Includes between the folders of src/game (include lines):")
    for folder in folders:
        targets = sorted(t for (a, t) in edges if a == folder)
        arrows = ", ".join(f"{t} ({len(edges[(folder, t)])})" for t in targets) or "nothing"
        print(f"  {folder:12} -> {arrows}")

    print("\nLayers, bottom first (a folder includes only its own layer's group and below):")
    for i, layer in enumerate(layers(folders, edges)):
        print(f"  {i}: " + "   ".join("{" + ", ".join(g) + "}" if len(g) > 1 else g[0] for g in layer))

    mutual = sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)
    pairs = len(folders) * (len(folders) - 1) // 2
    print(f"\nPairs including each other both ways: {len(mutual)} of {pairs}")
    for a, b in mutual:
        print(f"  {a} <-> {b}")
        print(f"      {edges[(a, b)][0]}")
        print(f"      {edges[(b, a)][0]}")

    into_rules_from = sorted(t for (a, t) in edges if a == "rules")
    if into_rules_from:
        print("\nThe rules include other folders: " + ", ".join(into_rules_from))
        for t in into_rules_from:
            for line in edges[("rules", t)]:
                print(f"  {line}")
        if "--check" in sys.argv:
            return 1
    else:
        print("\nThe rules include no other folder: nothing below them.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
