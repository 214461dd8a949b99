#!/usr/bin/env python3
"""Two moments of a game in the real window with a real X mouse: a game ended with a new best, and
a level that brings a special block the player has not met.

New best: the window's script starts a square game on a fresh install and sets up its last move
(row 0 full but one cell, the rows above a chequer where no 2x2 fits; a single cell and two 2x2
squares in the tray), then only waits, dumps its state and takes screenshots. The mouse drags the
single cell into the gap (the row clears: the first points ever, so a new best), the squares then
fit nowhere, and the mouse turns the revive offer down: the score panel must say "New best!" (the
dump's `newBest`, and the text drawn on screen).

Special block: a saved game at level 2, 5 points short of level 3, with row 0 full but one cell, is
resumed; the mouse drags a single cell into the gap, the row's points reach level 3, whose board
brings the first cracked block: after the level's banner the card "Cracked block" must show.

With --shots DIR the screenshots are kept in DIR (one folder per moment).

usage: window-moments-test.py VANTILE_EXECUTABLE [--shots DIR]
"""
import importlib.util
import os
import sys
import tempfile
import time

_spec = importlib.util.spec_from_file_location(
    "window_mouse_test", os.path.join(os.path.dirname(os.path.abspath(__file__)), "window-mouse-test.py"))
wm = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(wm)

TIMEOUT = 120.0


def new_best_setup():
    lines = ["prefs set PlayedTutorial int 1", "prefs set PlayedHexTutorial int 1", "prefs set BlocksRevivesKey int 0",
             "prefs set RatedGame int 1", "launch", "settle", "tap blocks", "settle"]
    for y in range(10):
        for x in range(10):
            if (y == 0 and x > 0) or (y > 0 and (x + y) % 2 == 0):
                lines.append("debug board %d %d 1 0" % (x, y))
    return lines + ["debug tray 0 Single", "debug tray 1 Square2x2", "debug tray 2 Square2x2", "settle"]


def new_best_play(w, wait_for, shots):
    s = wait_for("the set-up board", lambda s: s.get("screen") == "game" and (s.get("tray") or [None])[0]
                 and s["tray"][0]["name"] == "Single" and not s.get("inputLocked"))
    wm.drag_to_cell(w, wait_for, s, 0, (0, 0))
    s = wait_for("the revive offer", lambda s: s["panels"]["noMoreMoves"] and "revive-no" in s["points"]["controls"])
    if s["score"] <= 0:
        wm.fail("the row did not score (score %d)" % s["score"])
    w.click(s["points"]["controls"]["revive-no"])
    s = wait_for("the score panel", lambda s: s["panels"]["score"])
    s = wait_for("the new best on the score panel", lambda s: s.get("newBest") and
                 any(t[0] == "New best!" for t in s.get("texts") or []))
    print("ok: a game ended with the mouse at %d points, a new best; the score panel says \"New best!\" "
          "(screenshots in %s)" % (s["score"], shots))


def special_setup():
    row = ",".join("0_%d_%d_0" % (x, 1 + x % 5) for x in range(1, 10))
    save = ('{"gameInProgress":true,"score":460,"levelScoreProgress":245,"levelNumber":2,'
            '"currentShapes":["Single","Single","Single"],"fittingGridPos":"%s"}' % row)
    return ["prefs set PlayedTutorial int 1", "prefs set PlayedHexTutorial int 1", "prefs set RatedGame int 1",
            "file write BlocksGameState.json " + save, "launch", "settle"]


def special_play(w, wait_for, shots):
    s = wait_for("the main screen", lambda s: s.get("screen") in ("main", "game") and "blocks" in
                 (s.get("points") or {}).get("controls", {}) or s.get("screen") == "game")
    if s.get("screen") != "game":
        w.click(s["points"]["controls"]["blocks"])
    s = wait_for("the resumed game", lambda s: s.get("screen") == "game" and s.get("level") == 2 and
                 (s.get("tray") or [None])[0] and not s.get("inputLocked") and not s.get("banner"))
    # A drag let go early on a loaded machine sends the piece back; it is tried again from its slot.
    for _ in range(3):
        wm.drag_to_cell(w, wait_for, s, 0, (0, 0))
        if wait_for("level 3", lambda s: s.get("level") == 3, seconds=8) is not None:
            break
        s = wait_for("the piece back in its slot", lambda s: not s.get("inputLocked") and (s.get("tray") or [None])[0])
    wait_for("level 3", lambda s: s.get("level") == 3)
    s = wait_for("the cracked block's card", lambda s: (s.get("banner") or {}).get("title") == "Cracked block")
    print("ok: level 3, reached with the mouse, brought its first cracked block and the card \"%s\": \"%s\" (screenshots in %s)" %
          (s["banner"]["title"], s["banner"]["message"], shots))


def run(executable, shots, setup, play):
    work = tempfile.mkdtemp()
    shots = shots or os.path.join(work, "shots")
    os.makedirs(shots, exist_ok=True)
    state_path = os.path.join(work, "state.json")
    script = os.path.join(work, "watch.vts")
    with open(script, "w") as f:
        f.write("\n".join(setup) + "\n")
        for i in range(int(TIMEOUT * 2)):
            f.write("wait 0.5\ndump %s\nscreenshot %s\n" % (state_path, os.path.join(shots, "shot-%04d.png" % i)))
        f.write("quit\n")
    xvfb, env, game = wm.start_game(executable, work, script)
    deadline = time.time() + TIMEOUT

    def wait_for(what, test, seconds=None):
        """The next dump that passes `test`; with `seconds`, None when none does in that time."""
        time.sleep(0.4)
        until = min(deadline, time.time() + seconds) if seconds else deadline
        while time.time() < until:
            if game.poll() is not None:
                wm.fail("the game ended early (exit %d)" % game.returncode)
            s = wm.read_state(state_path)
            if s is not None and test(s):
                return s
            time.sleep(0.25)
        if seconds:
            return None
        wm.fail("timed out waiting for " + what)

    try:
        play(wm.Window(env), wait_for, shots)
    finally:
        wm.stop_game(xvfb, game, work)


def main():
    args = sys.argv[1:]
    shots = None
    if "--shots" in args:
        shots = args[args.index("--shots") + 1]
        args = [a for a in args if a not in ("--shots", shots)]
    if len(args) != 1:
        wm.fail(__doc__)
    for name, setup, play in (("new-best", new_best_setup(), new_best_play), ("special", special_setup(), special_play)):
        run(args[0], os.path.join(shots, name) if shots else None, setup, play)

if __name__ == "__main__":
    main()
