#!/usr/bin/env python3
"""The include graph between the folders of src/game.

Prints each folder's includes of the other folders (with how many include lines make each
arrow), the folders in layers from the bottom (a folder sits above everything it includes,
folders that include each other both ways share a layer), and the pairs of folders that include
each other both ways with one include line for each direction.

--check exits 1 when the rules include any other folder of the game, when base includes any
folder but the rules (the two sit at the bottom), or when two folders include each other both
ways without being on the list below of pairs that the game's own mutual calls hold together.
Usage: scripts/include-graph.py [--check] [repo root]
"""
import os
import re
import sys
from collections import defaultdict

# The pairs of folders that may include each other both ways, each with a call of each direction
# that holds it (README.md, "The rules and the folders of the game", lists the same).
ALLOWED_MUTUAL = {
    ("board", "input"): "GridManagerScript asks Tutorial::IsPlaying / HexaInputShapeScript hides Banner::Live()",
    ("board", "pieces"): "LoadSquareGrid resets ScoreManagerScript / FitScan::Board::Of reads the grid's bits",
    ("board", "ui"): "DigitSpawnerScript hangs pop-ups on GamePlayPanelScript / it forwards to ProgressBar",
    ("input", "persistence"): "Tutorial loads through SaveGameManager::LoadLevel / no save while Tutorial::IsPlaying",
    ("input", "pieces"): "HexaInputShapeScript turns with ShapeUtil / ShapeFactory makes HexaInputShapeScript pieces",
    ("input", "ui"): "no drag while PausePanel, ScorePanel or NoMoreMovesPanel shows / GameUtils recolours Tutorial",
    ("persistence", "pieces"): "SaveGameManager saves LevelManager's level / HandleNoMoreMoves calls SaveState",
    ("pieces", "services"): "LevelManager sends AnalyticsManager::LevelUp / LeaderBoardManager reports the score",
    ("pieces", "ui"): "LevelManager sets GamePlayPanelScript::SetLevelProgress / LeaderboardPanel reads the keys",
    ("services", "ui"): "GoogleAdsManager opens DialogManager's countdown / DialogManager's texts are localized",
}
# The folders at the bottom and what each of them may include.
BOTTOM = {"rules": set(), "base": {"rules"}}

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

    failed = False
    for bottom, may in BOTTOM.items():
        above = sorted(t for (a, t) in edges if a == bottom and t not in may)
        if above:
            print(f"\n{bottom} includes other folders: " + ", ".join(above))
            for t in above:
                for line in edges[(bottom, t)]:
                    print(f"  {line}")
            failed = True
        elif bottom in folders:
            print(f"\n{bottom} includes " + (f"no folder but {', '.join(sorted(may))}" if may else "no other folder") +
                  ": it sits at the bottom.")

    unlisted = [p for p in mutual if p not in ALLOWED_MUTUAL]
    if unlisted:
        print("\nPairs including each other both ways that are not on the allowed list:")
        for a, b in unlisted:
            print(f"  {a} <-> {b}")
        failed = True
    gone = sorted(p for p in ALLOWED_MUTUAL if p not in mutual)
    if gone:
        print("\nAllowed pairs that no longer include each other both ways (drop them from the list):")
        for a, b in gone:
            print(f"  {a} <-> {b}")
    if failed and "--check" in sys.argv:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
