#!/usr/bin/env python3
"""Plays both tutorials from a fresh install in the real window with a real X mouse.

Like window-mouse-test.py (whose helpers it uses): the window runs a script that only waits and
dumps its state, and xdotool answers what the dump shows. It clicks Blocks, drags each step's piece
onto its cells, goes home through the pause panel, clicks Hex and plays that tutorial too. A drag
first lifts the piece, reads where the piece's cell 0 rides above the pointer, and then lets go
where cell 0 lies over the target. Passes when each tutorial ends in a normal game at level 1.
On the way: the first piece of each tutorial is first let go on a wrong cell, and the entry's
banner must come back with the hand; and whenever a banner shows, it must lie above every cell
of the step (the hand carries the piece up to them from the tray below) and under the header (the
score and the revives stay in view).
With --shots DIR the window also saves a screenshot every half second into DIR.

usage: window-tutorial-test.py VANTILE_EXECUTABLE [--shots DIR]
"""
import importlib.util
import json
import os
import sys
import tempfile
import time

_spec = importlib.util.spec_from_file_location(
    "window_mouse_test", os.path.join(os.path.dirname(os.path.abspath(__file__)), "window-mouse-test.py"))
wm = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(wm)

TIMEOUT = 180.0
STEPS = {"blocks": [(1, (4, 4)), (0, (0, 2)), (2, (7, 2)), (1, (4, 7))],
         "hex": [(1, (3, 4)), (0, (4, 1)), (1, (4, 6)), (2, (3, 5))]}
MISSES = {"blocks": (0, 0), "hex": (4, 0)}


ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Tutorial")


def hint_cells(mode):
    """The cells of each (entry, step) of a mode's tutorial script."""
    with open(os.path.join(ASSETS, "BlocksTutorial.json" if mode == "blocks" else "HexTutorial.json")) as f:
        script = json.load(f)
    return {(e, k): [tuple(c) for c in shape["HintCells"]]
            for e, entry in enumerate(script["Entries"]) for k, shape in enumerate(entry["Shapes"])}


class Player:
    def __init__(self, window, state_path, game):
        self.window, self.state_path, self.game = window, state_path, game
        self.deadline = time.time() + TIMEOUT
        self.hints = {}
        self.banner_faults = []
        self.banners_seen = 0

    def state(self):
        if self.game.poll() is not None:
            wm.fail("the game ended early (exit %d)" % self.game.returncode)
        s = wm.read_state(self.state_path)
        if s is not None:
            self.check_banner(s)
        return s

    def check_banner(self, s):
        t, points = s.get("tutorial") or {}, s.get("points") or {}
        rect, cells = points.get("banner"), points.get("cells") or []
        if not t.get("playing") or not rect or len(cells) < 2:
            return
        hints = self.hints.get((t["entry"], t["step"]))
        if not hints:
            return
        self.banners_seen += 1
        at = {(c[0], c[1]): (c[2], c[3]) for c in cells}
        half = min(abs(a[0] - b[0]) for a, b in zip(cells, cells[1:]) if a[1] == b[1]) / 2
        top = max(at[c][1] + half for c in hints if c in at)
        if rect[1] < top:
            self.banner_faults.append("entry %d step %d: the banner \"%s\" reaches down to y %d, the step's cells up to %d" %
                                      (t["entry"], t["step"], (s.get("banner") or {}).get("title"), rect[1], top))
        header = points.get("headerBottom")
        if header is not None and rect[1] + rect[3] > header + 1:
            self.banner_faults.append("entry %d step %d: the banner \"%s\" reaches up to y %d, the header down to %d" %
                                      (t["entry"], t["step"], (s.get("banner") or {}).get("title"), rect[1] + rect[3],
                                       header))

    def wait_for(self, what, test):
        """The next dump that passes `test`, read after the last action."""
        time.sleep(0.35)
        while time.time() < self.deadline:
            s = self.state()
            if s is not None and test(s):
                return s
            time.sleep(0.25)
        s = self.state() or {}
        wm.fail("timed out waiting for %s; last tutorial %s, screen %s, banner %s" %
                (what, s.get("tutorial"), s.get("screen"), s.get("banner")))

    def click(self, name):
        s = self.wait_for("control " + name, lambda s: name in ((s.get("points") or {}).get("controls") or {}))
        self.window.click(s["points"]["controls"][name])

    def drag_step(self, slot, target, expect, miss=None):
        s = self.wait_for("the step's piece", lambda s: s.get("tutorial") == expect and not s.get("banner")
                          and (s.get("tray") or [None] * 3)[slot] and s["tray"][slot]["visible"]
                          and (s.get("points") or {}).get("tray", [None] * 3)[slot])
        wm.drag_to_cell(self.window, self.wait_for, s, slot, target)
        if miss is not None:
            # Let go on a wrong cell: the piece goes back, and the banner comes back with the hand.
            self.wait_for("the banner back with the hand after a missed drop",
                          lambda s: s.get("tutorial") == expect and s.get("banner") and s["tray"][slot])
            print("ok: the banner came back with the hand after a missed drop")

    def play(self, mode):
        self.hints = hint_cells(mode)
        self.click(mode)
        self.drag_step(STEPS[mode][0][0], MISSES[mode], {"playing": True, "entry": 0, "step": 0}, miss=True)
        expects = [{"playing": True, "entry": 0, "step": 0}, {"playing": True, "entry": 1, "step": 0},
                   {"playing": True, "entry": 1, "step": 1}, {"playing": True, "entry": 2, "step": 0}]
        for (slot, target), expect in zip(STEPS[mode], expects):
            self.drag_step(slot, target, expect)
        s = self.wait_for("the game after the %s tutorial" % mode, lambda s: not s["tutorial"]["playing"]
                          and s.get("playingGame") and s.get("level") == 1)
        print("ok: the %s tutorial played with the mouse, then level 1 with %d pieces" %
              (mode, sum(1 for t in s["tray"] if t)))


def main():
    args = sys.argv[1:]
    shots = None
    if "--shots" in args:
        shots = args[args.index("--shots") + 1]
        os.makedirs(shots, exist_ok=True)
        args = [a for a in args if a not in ("--shots", shots)]
    if len(args) != 1:
        wm.fail(__doc__)
    work = tempfile.mkdtemp()
    state = os.path.join(work, "state.json")
    script = os.path.join(work, "watch.vts")
    with open(script, "w") as f:
        f.write("launch\n")
        for i in range(int(TIMEOUT * 4)):
            f.write("wait 0.25\ndump %s\n" % state)
            if shots and i % 2 == 0:
                f.write("screenshot %s\n" % os.path.join(shots, "shot-%04d.png" % (i // 2)))
        f.write("quit\n")
    xvfb, env, game = wm.start_game(args[0], work, script)
    try:
        player = Player(wm.Window(env), state, game)
        player.play("blocks")
        for control in ("pause", "home", "yes"):
            player.click(control)
        player.wait_for("the main screen", lambda s: s.get("screen") == "main")
        player.play("hex")
        if player.banner_faults:
            wm.fail("; ".join(player.banner_faults[:4]))
        if player.banners_seen == 0:
            wm.fail("no tutorial banner was seen")
        print("ok: every tutorial banner seen (%d dumps) lay above its step's cells and under the header" %
              player.banners_seen)
    finally:
        wm.stop_game(xvfb, game, work)


if __name__ == "__main__":
    main()
