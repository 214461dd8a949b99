#!/usr/bin/env python3
"""A window made another shape while a game runs lays the game out again, and the mouse plays on.

Starts the window under Xvfb (as window-mouse-test.py does), clicks Blocks with the X mouse,
then resizes the window with xdotool to a square and to a wide shape. After each resize the dump
must show a screen of the window's new shape, the board inside it under the header, and a piece
dragged with the mouse must land on the board.

usage: window-resize-test.py VANTILE_EXECUTABLE
"""
import importlib.util
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("window_mouse", os.path.join(here, "window-mouse-test.py"))
wm = importlib.util.module_from_spec(spec)
spec.loader.exec_module(wm)

TIMEOUT = 120.0


def wait_for(state, pred, what, seconds=30):
    deadline = time.time() + seconds
    s = None
    while time.time() < deadline:
        s = wm.read_state(state)
        if s is not None and pred(s):
            return s
        time.sleep(0.25)
    wm.fail("timed out waiting for %s; last screen %s" % (what, (s or {}).get("points", {}).get("screen")))


def placed(s):
    return sum(1 for c in (s.get("board") or {}).get("cells", []) if c[3] > 0)


def main():
    if len(sys.argv) != 2:
        wm.fail(__doc__)
    with wm.WatchedGame(sys.argv[1], TIMEOUT) as watched:
        window = wm.Window(watched.env)
        s = wait_for(watched.state, lambda s: s.get("screen") == "main" and "blocks" in s["points"]["controls"], "the main screen")
        window.click(s["points"]["controls"]["blocks"])
        wait_for(watched.state, lambda s: s.get("screen") == "game" and not s.get("inputLocked"), "a game")
        for (w, h), aim in (((900, 900), (4, 5)), ((1200, 700), (1, 1))):
            wm.xdotool(watched.env, "windowsize", window.id, str(w), str(h))
            time.sleep(1.0)
            geometry = dict(line.split("=", 1) for line in wm.xdotool(
                watched.env, "getwindowgeometry", "--shell", window.id).splitlines() if "=" in line)
            ww, wh = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
            s = wait_for(watched.state, lambda s: abs(s["points"]["screen"][0] / s["points"]["screen"][1] - ww / wh) < 0.01,
                         "a screen of the window's shape %dx%d" % (ww, wh))
            sw, sh = s["points"]["screen"]
            wm.SCREEN_W, wm.SCREEN_H = sw, sh
            window.measure()
            cells = [(c[2], c[3]) for c in s["points"]["cells"]]
            xs, ys = [c[0] for c in cells], [c[1] for c in cells]
            if min(xs) < 0 or max(xs) > sw or min(ys) < 0 or max(ys) > sh:
                wm.fail("the board leaves the %dx%d screen: x %d..%d, y %d..%d" % (sw, sh, min(xs), max(xs), min(ys), max(ys)))
            s = wait_for(watched.state, lambda s: not s.get("inputLocked") and any(s["points"]["tray"]), "a piece to drag")
            before = placed(s)
            slot = next(i for i, t in enumerate(s["points"]["tray"]) if t)
            target = {(c[0], c[1]): (c[2], c[3]) for c in s["points"]["cells"]}
            window.drag(s["points"]["tray"][slot], target[aim])
            s = wait_for(watched.state, lambda s: placed(s) > before, "the dragged piece on the %dx%d board" % (sw, sh), 10)
            print("ok: window %dx%d, screen %dx%d, %d blocks on the board" % (ww, wh, sw, sh, placed(s)))


if __name__ == "__main__":
    main()
