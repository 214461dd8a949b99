#!/usr/bin/env python3
"""The resting window never misses a change: its screenshots match a window that draws every frame.

Plays one script twice in the window under Xvfb (--fast, same seed): once as it runs for a player,
leaving frames that change nothing undrawn, and once with VANTILE_DRAW_EVERY_FRAME=1. The script
takes a screenshot right after each kind of change: a touch that picks a piece up and drags it, a
drop and the end of its tweens, the score counting up after a line clear, the level banner coming
and going, the pause panel fading in and out, and the main screen handing over to the game. A
screenshot is the frame the window shows, so every pair must be the same, pixel for pixel. The
resting run must also have left most of its frames undrawn, or the comparison proves nothing.

usage: window-dirty-frames-test.py VANTILE_EXECUTABLE
"""
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("window_mouse_test", os.path.join(HERE, "window-mouse-test.py"))
_mouse = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_mouse)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def full_board_except_the_corner():
    """Rows 0-2 from column 3 and columns 0-2 from row 3: a 3x3 square at (0, 0) clears six lines."""
    cells = [(x, y, 1) for y in range(3) for x in range(3, 10)] + [(x, y, 2) for x in range(3) for y in range(3, 10)]
    return ["debug board %d %d %d 0" % c for c in cells]


def script(shots):
    n = [0]

    def shot(name):
        n[0] += 1
        return "screenshot %s/%02d-%s.png" % (shots, n[0], name)

    # Both tutorials count as played: the script is about a game.
    lines = ["prefs set PlayedTutorial int 1", "prefs set PlayedHexTutorial int 1", "launch", "settle", shot("main"),
             "tap blocks", "frames 8", shot("main-to-game"), "settle", shot("game"),
             # A touch picks the middle piece up; the finger drags it over the board.
             "touch down 0 540 268", "frames 1", shot("touch"),
             "touch move 0 540 600", "frames 2", shot("drag"),
             "touch move 0 500 900", "frames 20", shot("in-hand"),
             "touch up 0 500 900", "frames 3", shot("drop"), "settle", shot("tween-end"),
             # A line clear, the score counting up, then the level banner.
             "debug clear"] + full_board_except_the_corner() + [
             "debug tray 0 Square3x3", "drag 0 0 2", "frames 6", shot("score-counting"), "settle", shot("score")
             ] + full_board_except_the_corner() + [
             "debug tray 0 Square3x3", "drag 0 0 2", "wait 0.8", shot("banner"), "settle", shot("banner-gone"),
             # The pause panel fades in and out.
             "tap pause", "frames 5", shot("panel-fading-in"), "settle", shot("panel"),
             "tap continue", "frames 5", shot("panel-fading-out"), "settle", shot("panel-gone"),
             # Four still seconds: the resting window draws none of them.
             "frames 240", shot("still"),
             "quit"]
    return lines


def run(exe, env, work, name):
    shots = os.path.join(work, name)
    os.makedirs(shots)
    path = os.path.join(work, name + ".vts")
    with open(path, "w") as f:
        f.write("\n".join(script(shots)) + "\n")
    out = subprocess.run([exe, "--data-dir", os.path.join(work, name + "-data"), "--seed", "1", "--fast",
                          "--script", path], env=env, capture_output=True, text=True, timeout=300)
    if out.returncode != 0:
        fail("%s run exited %d:\n%s" % (name, out.returncode, out.stderr[-3000:]))
    return shots, out.stderr


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    if shutil.which("Xvfb") is None:
        fail("Xvfb is not installed (scripts/install-deps.sh installs it)")
    work = tempfile.mkdtemp()
    xvfb, display = _mouse.start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("VANTILE_DRAW_EVERY_FRAME", None)
        resting, log = run(sys.argv[1], env, work, "resting")
        every, _ = run(sys.argv[1], dict(env, VANTILE_DRAW_EVERY_FRAME="1"), work, "every-frame")
        names = sorted(os.listdir(every))
        if sorted(os.listdir(resting)) != names or len(names) != len(script("x")) - len(
                [l for l in script("x") if not l.startswith("screenshot")]):
            fail("the runs saved different screenshots: %s / %s" % (sorted(os.listdir(resting)), names))
        differ = []
        for name in names:
            with open(os.path.join(resting, name), "rb") as a, open(os.path.join(every, name), "rb") as b:
                if a.read() != b.read():
                    differ.append(name)
        if differ:
            fail("the resting window shows another picture than a full redraw after: " + ", ".join(differ) +
                 " (kept in " + work + ")")
        m = re.search(r"Window frames: (\d+) drawn, (\d+) left undrawn", log)
        if not m:
            fail("the window did not report its frames")
        drawn, undrawn = int(m.group(1)), int(m.group(2))
        if undrawn <= drawn:
            fail("the window rested on only %d of %d frames" % (undrawn, drawn + undrawn))
        print("ok: %d screenshots match a full redraw; %d frames drawn, %d left undrawn" % (len(names), drawn, undrawn))
        shutil.rmtree(work, ignore_errors=True)
    finally:
        xvfb.kill()
        xvfb.wait()


if __name__ == "__main__":
    main()
