#!/usr/bin/env python3
"""Screenshots of the empty square board at several screen widths in both colour modes, checked for
even gaps: along the line through each row's and each column's cell centres, every cell must show
the same width of its own colour and every gap between two neighbours the same width. A gap one
pixel wider than the others is what the eye sees as a faint line across the board.

The window runs under Xvfb on a screen larger than the game's, so it draws at its own size.

usage: board-gaps-check.py VANTILE_EXECUTABLE [--keep DIR]
"""
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile

# An X server of its own, so the window tests run side by side.
WITH_XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "with-xvfb.sh")

_spec = importlib.util.spec_from_file_location(
    "contrast_check", os.path.join(os.path.dirname(os.path.abspath(__file__)), "contrast-check.py"))
cc = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(cc)

WIDTHS = (720, 1071, 1080, 1440)
MODES = ("dark", "light")
TOLERANCE = 10  # colour difference still read as the cell's own colour (the picture's soft shading)


def shoot(vantile, work, width, mode):
    height = width * 16 // 9
    shot = os.path.join(work, "board-%d-%s.png" % (width, mode))
    dump = os.path.join(work, "board-%d-%s.json" % (width, mode))
    script = os.path.join(work, "board-%d-%s.vts" % (width, mode))
    with open(script, "w") as f:
        f.write("\n".join(["prefs set PlayedTutorial int 1", "prefs set PlayedHexTutorial int 1",
                           "prefs set BackgroundColor int %d" % (1 if mode == "light" else 0),
                           "prefs set changeTheme string true",
                           "launch", "settle", "tap blocks", "settle", "frames 5",
                           "screenshot " + shot, "dump " + dump, "quit", ""]))
    data = os.path.join(work, "data-%d-%s" % (width, mode))
    cmd = [WITH_XVFB, vantile, "--data-dir", data, "--seed", "1",
           "--screen", "%dx%d" % (width, height), "--script", script, "--fast"]
    run = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=240, check=False,
                         env=dict(os.environ, XVFB_SCREEN="1700x3000x24"))
    if run.returncode != 0 or not os.path.exists(shot):
        sys.exit("FAIL: the window at %d px (%s) exited %d:\n%s" %
                 (width, mode, run.returncode, run.stdout.decode(errors="replace")[-2000:]))
    with open(dump) as f:
        state = json.loads(f.readline())
    return shot, state


def runs_between(rows, a, b):
    """Along the pixels from centre a to centre b (image coordinates): the width of a's own colour,
    the gap, and b's own colour."""
    (ax, ay), (bx, by) = a, b
    n = max(abs(bx - ax), abs(by - ay))
    line = [rows[ay + (by - ay) * i // n][ax + (bx - ax) * i // n] for i in range(n + 1)]
    first, last = line[0], line[-1]
    i = 0
    while i < len(line) and cc.distance(line[i], first) <= TOLERANCE:
        i += 1
    j = len(line) - 1
    while j > i and cc.distance(line[j], last) <= TOLERANCE:
        j -= 1
    return i, j - i + 1, len(line) - 1 - j


def check(shot, state, label):
    width, height, rows = cc.read_png(shot)
    if [width, height] != state["points"]["screen"]:
        return ["%s: the screenshot is %dx%d, the screen %s" % (label, width, height, state["points"]["screen"])]
    centre = {(c[0], c[1]): (c[2], height - 1 - c[3]) for c in state["points"]["cells"]}
    gaps, bodies = {}, {}
    for (x, y), p in centre.items():
        for step, axis in (((1, 0), "columns"), ((0, 1), "rows")):
            q = centre.get((x + step[0], y + step[1]))
            if q is None:
                continue
            before, gap, after = runs_between(rows, p, q)
            gaps.setdefault(axis, {}).setdefault(gap, []).append((x, y))
            bodies.setdefault(axis, set()).update((before + after,))
    faults = []
    for axis in ("columns", "rows"):
        widths = gaps.get(axis, {})
        if len(widths) != 1:
            spread = ", ".join("%d px at %d places (first after cell %s)" % (w, len(at), at[0])
                               for w, at in sorted(widths.items()))
            faults.append("%s: the gaps between %s differ: %s" % (label, axis, spread))
        if len(bodies.get(axis, ())) > 1:
            faults.append("%s: the cells differ in size across %s: %s" % (label, axis, sorted(bodies[axis])))
    if not faults:
        print("ok: %s: every gap %d px between columns, %d px between rows" %
              (label, next(iter(gaps["columns"])), next(iter(gaps["rows"]))))
    return faults


def main():
    args = sys.argv[1:]
    keep = None
    if "--keep" in args:
        keep = args[args.index("--keep") + 1]
        args = [a for a in args if a not in ("--keep", keep)]
    if len(args) != 1:
        sys.exit(__doc__)
    work = keep or tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)
    faults = []
    try:
        for width in WIDTHS:
            for mode in MODES:
                shot, state = shoot(args[0], work, width, mode)
                faults += check(shot, state, "%d px, %s" % (width, mode))
    finally:
        if keep is None:
            shutil.rmtree(work, ignore_errors=True)
    for f in faults:
        print("FAIL: " + f)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
