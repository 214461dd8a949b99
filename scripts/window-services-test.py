#!/usr/bin/env python3
"""Drives the rating prompt and the leaderboard panel in the real window with a real X mouse.

The headless driver first plays three blocks games (the second answered "later" at the rating
prompt). In the window, the script sets up a fourth game that ends at once; what it then shows is
answered with xdotool clicks only: "No thanks" on the revive offer, "Later" on the rating
prompt that comes first, home on the score panel, the rankings button on the main screen, and the
leaderboard's close button. Passes when each step's panel opens and closes in the window's own
state dumps, and the leaderboard holds the three games best first.

usage: window-services-test.py VANTILE_SIM VANTILE
"""
import importlib.util
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("window_mouse", os.path.join(HERE, "window-mouse-test.py"))
wm = importlib.util.module_from_spec(spec)
spec.loader.exec_module(wm)

GAME = "prefs set BlocksRevivesKey int 0\nbot 3000\nexpect panels.noMoreMoves == true\ntap revive-no\nsettle\n"
# Three games headless, the second one's rating prompt answered "later", then home.
# Both tutorials count as played: this is about ended games.
PREP = ("prefs set PlayedTutorial int 1\nprefs set PlayedHexTutorial int 1\nlaunch\nsettle\ntap blocks\nsettle\n" + GAME + "tap play-again\nsettle\n" + GAME +
        "tap rate-later\nsettle\ntap play-again\nsettle\n" + GAME + "tap score-home\nsettle\nquit\n")
# In the window the script only sets up a fourth game's end (a full board, no revive left) and
# then watches; every panel after that is answered by the mouse.
SETUP = ("launch\nsettle\nprefs set BlocksRevivesKey int 0\ntap blocks\nsettle\n" +
         "".join("debug board %d %d 1 0\n" % (x, y) for y in range(10) for x in range(10) if (x + y) % 2 == 0) +
         "debug tray 0 Single\ndebug tray 1 Line2\ndebug tray 2 Line2\ndrag 0 1 0\nsettle\n")
TIMEOUT = 120.0


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))  # still ends the game and the X server
    if len(sys.argv) != 3:
        wm.fail(__doc__)
    sim, game_exe = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp()
    data = os.path.join(work, "data")
    prep = os.path.join(work, "prep.vts")
    with open(prep, "w") as f:
        f.write(PREP)
    if subprocess.run([sim, "--data-dir", data, "--seed", "1", prep], stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL).returncode != 0:
        wm.fail("the headless preparation failed")
    state = os.path.join(work, "state.json")
    script = os.path.join(work, "watch.vts")
    with open(script, "w") as f:
        f.write(SETUP)
        for _ in range(int(TIMEOUT * 4)):
            f.write("wait 0.25\ndump %s\n" % state)
        f.write("quit\n")
    xvfb, display = wm.start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([game_exe, "--data-dir", data, "--seed", "1", "--screen",
                             "%dx%d" % (wm.SCREEN_W, wm.SCREEN_H), "--script", script],
                            env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "log"), "w"))
    steps = [  # (what must be on screen, control to click, what must follow)
        ("noMoreMoves", "revive-no", "rateUs"),
        ("rateUs", "rate-later", "score"),
        ("score", "score-home", "main"),
        ("main", "rankings", "leaderboard"),
        ("leaderboard", "leaderboard-close", None),
    ]
    try:
        window = wm.Window(env)
        deadline, at, clicked = time.time() + TIMEOUT, 0, False
        while time.time() < deadline and at < len(steps):
            if game.poll() is not None:
                wm.fail("the game ended early (exit %d)" % game.returncode)
            time.sleep(0.25)
            s = wm.read_state(state)
            if s is None:
                continue
            panels = s.get("panels", {})
            controls = (s.get("points") or {}).get("controls", {})
            need, control, then = steps[at]
            if not clicked and panels.get(need) and control in controls:
                window.click(controls[control])
                clicked = True
            elif clicked and (then is None and not panels.get(need) or then is not None and panels.get(then)):
                print("ok: %s shown, clicked %s" % (need, control))
                at, clicked = at + 1, False
        if at < len(steps):
            last = wm.read_state(state) or {}
            wm.fail("stuck at step %r; panels %s, errors %s" % (steps[at], last.get("panels"), last.get("errors")))
        last = wm.read_state(state) or {}
        scores = [e["score"] for e in last.get("leaderboard", {}).get("blocks", [])]
        if len(scores) != 4 or scores != sorted(scores, reverse=True):
            wm.fail("the leaderboard is not four games best first: %s" % scores)
        if last.get("errors"):
            wm.fail("errors: %s" % last["errors"])
        print("ok: the leaderboard lists %s" % scores)
    finally:
        wm.stop_game(xvfb, game, work)


if __name__ == "__main__":
    main()
