#!/usr/bin/env python3
"""A piece in the hand covers exactly the cells it will fill, and a piece let go off the board flies
back to its slot: on the square and the hex board, through raw touches in the headless driver.

While held over the board, each cell's picture must have the size of a block on the board and the
held cells must lie the board's pitch apart (both from the dump's `points.held` and
`points.blocks`). After a release away from the board the piece must be seen on its way (neither
where it was let go nor at its slot) for some frames, and then rest at its slot.

usage: held-piece-check.py VANTILE_SIM
"""
import json
import math
import os
import subprocess
import sys
import tempfile


def run(sim, work, mode, name):
    dumps = os.path.join(work, mode + "-{n}.json")
    lines = ["prefs set PlayedTutorial int 1", "prefs set PlayedHexTutorial int 1", "launch", "settle",
             "tap " + mode, "settle", "debug clear", "debug tray 0 " + name,
             # One block on the board, to measure a block's picture.
             "debug board 0 0 1 0" if mode == "blocks" else "debug board 0 4 1 0",
             "frames 2", "dump " + dumps]
    lines += ["touch down 0 {x0} {y0}", "frames 2", "touch move 0 {x0} {y1}", "frames 2",
              "touch move 0 {x2} {y2}", "frames 30", "dump " + dumps,
              # Let go low on the screen, off the board: the piece goes back.
              "touch move 0 {x2} 80", "frames 5", "dump " + dumps, "touch up 0 {x2} 80"]
    lines += ["frames 1", "dump " + dumps] * 20 + ["settle", "dump " + dumps, "quit"]
    first = os.path.join(work, mode + "-probe.jsonl")
    probe = list(lines[:11])
    probe[-1] = "dump " + first
    with open(os.path.join(work, "probe.vts"), "w") as f:
        f.write("\n".join(probe + ["quit", ""]))
    subprocess.run([sim, "--data-dir", os.path.join(work, mode + "-p"), "--seed", "1",
                    os.path.join(work, "probe.vts")], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(first) as f:
        start = json.loads(f.readline())["points"]["tray"][0]
    cells = {(c[0], c[1]): (c[2], c[3]) for c in json.loads(open(first).readline())["points"]["cells"]}
    over = cells[(5, 5)] if mode == "blocks" else cells[(4, 4)]
    values = {"x0": start[0], "y0": start[1], "y1": start[1] + 150, "x2": over[0], "y2": over[1] - 200}
    with open(os.path.join(work, mode + ".vts"), "w") as f:
        n = 0
        for line in lines:
            if line.startswith("dump "):
                line = line.replace("{n}", "%03d" % n)
                n += 1
            f.write(line.format(**values) + "\n")
    subprocess.run([sim, "--data-dir", os.path.join(work, mode), "--seed", "1", os.path.join(work, mode + ".vts")],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    states = []
    for i in range(n):
        with open(dumps.replace("{n}", "%03d" % i)) as f:
            states.append(json.loads(f.readline()))
    return states


def pitch(cells):
    p = {(c[0], c[1]): (c[2], c[3]) for c in cells}
    a, b = ((0, 0), (1, 0)) if (0, 0) in p else ((5, 0), (6, 0))
    return math.dist(p[a], p[b])


def check(mode, name, states):
    faults = []
    board = states[0]["points"]
    block = board["blocks"][0]
    held = states[1]["points"]["held"]
    if not held:
        return ["%s: no piece in the hand after the drag" % mode]
    for h in held:
        if abs(h[2] - block[2]) > 1 or abs(h[3] - block[3]) > 1:
            faults.append("%s: a held cell of %s is %dx%d px, a block on the board %dx%d px" %
                          (mode, name, h[2], h[3], block[2], block[3]))
    # Moved so that its first cell lies on the nearest board cell, every held cell lies on one.
    centres = [(c[2], c[3]) for c in board["cells"]]
    anchor = min(centres, key=lambda c: math.dist(c, held[0][:2]))
    dx, dy = anchor[0] - held[0][0], anchor[1] - held[0][1]
    for h in held[1:]:
        moved = (h[0] + dx, h[1] + dy)
        off = min(math.dist(moved, c) for c in centres)
        if off > 1.5:
            faults.append("%s: a held cell lies %.1f px off the board's cells when the first one is on a cell" % (mode, off))
    step = pitch(board["cells"])
    slot = board["tray"][0]
    flight = [s["points"]["tray"][0] for s in states[3:-1]]
    moving = [p for p in flight if p and math.dist(p, slot) > 2]
    if len(moving) < 3:
        faults.append("%s: the piece let go off the board was back in its slot within %d frames" % (mode, len(moving) + 1))
    last = states[-1]["points"]["tray"][0]
    if last is None or math.dist(last, slot) > 1:
        faults.append("%s: the piece came to rest at %s, its slot is at %s" % (mode, last, slot))
    if not faults:
        print("ok: %s: %d held cells of %dx%d px at the board's pitch of %.0f px; back in its slot "
              "after %d frames on the way" % (mode, len(held), held[0][2], held[0][3], step, len(moving)))
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    work = tempfile.mkdtemp()
    faults = []
    for mode, name in (("blocks", "Square2x2"), ("hex", "Line2Slash")):
        faults += check(mode, name, run(sys.argv[1], work, mode, name))
    for f in faults:
        print("FAIL: " + f)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
