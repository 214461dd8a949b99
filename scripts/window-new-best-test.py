#!/usr/bin/env python3
"""A game ended with a new best, in the real window with a real X mouse.

The window's script starts a square game on a fresh install and sets up its last move (row 0 full
but one cell, the rows above a chequer where no 2x2 fits; a single cell and two 2x2 squares in the
tray), then only waits, dumps its state and takes screenshots. The mouse drags the single cell into
the gap (the row clears: the first points ever, so a new best), the squares then fit nowhere, and
the mouse turns the revive offer down. Passes when the score panel shows "New best!" (the dump's
`newBest`, and the text drawn on screen). With --shots DIR the screenshots are kept in DIR.

usage: window-new-best-test.py VANTILE_EXECUTABLE [--shots DIR]
"""
import importlib.util
import os
import shutil
import sys
import tempfile
import time

_spec = importlib.util.spec_from_file_location(
    "window_mouse_test", os.path.join(os.path.dirname(os.path.abspath(__file__)), "window-mouse-test.py"))
wm = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(wm)

TIMEOUT = 90.0


def setup_lines():
    lines = ["prefs set PlayedTutorial int 1", "prefs set PlayedHexTutorial int 1", "prefs set BlocksRevivesKey int 0",
             "prefs set RatedGame int 1", "launch", "settle", "tap blocks", "settle"]
    for y in range(10):
        for x in range(10):
            if (y == 0 and x > 0) or (y > 0 and (x + y) % 2 == 0):
                lines.append("debug board %d %d 1 0" % (x, y))
    return lines + ["debug tray 0 Single", "debug tray 1 Square2x2", "debug tray 2 Square2x2", "settle"]


def main():
    args = sys.argv[1:]
    shots = None
    if "--shots" in args:
        shots = args[args.index("--shots") + 1]
        args = [a for a in args if a not in ("--shots", shots)]
    if len(args) != 1:
        wm.fail(__doc__)
    work = tempfile.mkdtemp()
    shots = shots or os.path.join(work, "shots")
    os.makedirs(shots, exist_ok=True)
    state_path = os.path.join(work, "state.json")
    script = os.path.join(work, "watch.vts")
    with open(script, "w") as f:
        f.write("\n".join(setup_lines()) + "\n")
        for i in range(int(TIMEOUT * 2)):
            f.write("wait 0.5\ndump %s\nscreenshot %s\n" % (state_path, os.path.join(shots, "shot-%04d.png" % i)))
        f.write("quit\n")
    xvfb, env, game = wm.start_game(args[0], work, script)
    deadline = time.time() + TIMEOUT

    def wait_for(what, test):
        time.sleep(0.4)
        while time.time() < deadline:
            if game.poll() is not None:
                wm.fail("the game ended early (exit %d)" % game.returncode)
            s = wm.read_state(state_path)
            if s is not None and test(s):
                return s
            time.sleep(0.25)
        wm.fail("timed out waiting for " + what)

    try:
        w = wm.Window(env)
        s = wait_for("the set-up board", lambda s: s.get("screen") == "game" and (s.get("tray") or [None])[0]
                     and s["tray"][0]["name"] == "Single" and not s.get("inputLocked"))
        start = s["points"]["tray"][0]
        cells = {(c[0], c[1]): (c[2], c[3]) for c in s["points"]["cells"]}
        # Lift the piece, read where its cell 0 rides above the pointer, then let go over (0, 0).
        w.measure()
        w.move(start)
        time.sleep(0.1)
        wm.xdotool(env, "mousedown", "1")
        lifted = (start[0], start[1] + 300)
        for i in range(1, 7):
            w.move((start[0], start[1] + 50 * i))
            time.sleep(0.05)
        rides = wait_for("the lifted piece", lambda s: (s["points"].get("cell0") or [None])[0])
        cell0 = rides["points"]["cell0"][0]
        end = (cells[(0, 0)][0] - (cell0[0] - lifted[0]), cells[(0, 0)][1] - (cell0[1] - lifted[1]))
        for i in range(1, 11):
            w.move((lifted[0] + (end[0] - lifted[0]) * i / 10, lifted[1] + (end[1] - lifted[1]) * i / 10))
            time.sleep(0.05)
        time.sleep(0.3)
        wm.xdotool(env, "mouseup", "1")
        s = wait_for("the revive offer", lambda s: s["panels"]["noMoreMoves"] and
                     "revive-no" in s["points"]["controls"])
        if s["score"] <= 0:
            wm.fail("the row did not score (score %d)" % s["score"])
        w.click(s["points"]["controls"]["revive-no"])
        s = wait_for("the score panel", lambda s: s["panels"]["score"])
        s = wait_for("the new best on the score panel", lambda s: s.get("newBest") and
                     any(t[0] == "New best!" for t in s.get("texts") or []))
        print("ok: a game ended with the mouse at %d points, a new best; the score panel says \"New best!\" "
              "(screenshots in %s)" % (s["score"], shots))
    finally:
        wm.stop_game(xvfb, game, work)


if __name__ == "__main__":
    main()
