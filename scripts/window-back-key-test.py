#!/usr/bin/env python3
"""Presses Escape (the back key) on every panel in the real window, with real X mouse and keys.

Two windows under their own Xvfb, each with a script that only sets up and then waits, dumping its
state and a screenshot four times a second. In the first, xdotool clicks open the pause panel
(Escape leaves it open), the skin panel and the leaderboard (Escape closes each, and no pause panel
opens under them), and the rankings over the main screen. The second sets up a game's end with no
revive left; Escape on the revive offer and on the score panel opens no pause panel, and the game
played again with a click is not paused. With --shots DIR the screenshot of each step is kept.

usage: window-back-key-test.py VANTILE [--shots DIR]
"""
import importlib.util
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("window_mouse", os.path.join(HERE, "window-mouse-test.py"))
wm = importlib.util.module_from_spec(spec)
spec.loader.exec_module(wm)

TIMEOUT = 60.0
PLAYED = "prefs set PlayedTutorial int 1\nprefs set PlayedHexTutorial int 1\n"
END = ("prefs set BlocksRevivesKey int 0\ntap blocks\nsettle\n" +
       "".join("debug board %d %d 1 0\n" % (x, y) for y in range(10) for x in range(10) if (x + y) % 2 == 0) +
       "debug tray 0 Single\ndebug tray 1 Line2\ndebug tray 2 Line2\ndrag 0 1 0\nsettle\n")


class Watched:
    def __init__(self, executable, setup, seconds, shots):
        self.work = tempfile.mkdtemp()
        self.state = os.path.join(self.work, "state.json")
        self.shot = os.path.join(self.work, "shot.png")
        self.shots = shots
        script = os.path.join(self.work, "watch.vts")
        with open(script, "w") as f:
            f.write(PLAYED + "launch\nsettle\n" + setup)
            for _ in range(int(seconds * 4)):
                f.write("wait 0.25\ndump %s\nscreenshot %s\n" % (self.state, self.shot))
            f.write("quit\n")
        self.xvfb, self.env, self.game = wm.start_game(executable, self.work, script)
        self.window = wm.Window(self.env)

    def close(self):
        wm.stop_game(self.xvfb, self.game, self.work)

    def wait_for(self, what, check):
        """The first state for which check holds, read after the step's input has had time to land."""
        deadline = time.time() + 20
        while time.time() < deadline:
            if self.game.poll() is not None:
                wm.fail("the game ended early (exit %d) waiting for %s" % (self.game.returncode, what))
            time.sleep(0.3)
            s = wm.read_state(self.state)
            if s is not None and check(s):
                # The dump and the screenshot come from the same tick; the next tick shows the same.
                time.sleep(0.5)
                s = wm.read_state(self.state) or s
                if not check(s):
                    continue
                if self.shots:
                    self.keep_shot(what)
                print("ok: " + what)
                return s
        wm.fail("timed out waiting for %s; last panels: %s" % (what, (wm.read_state(self.state) or {}).get("panels")))

    def keep_shot(self, what):
        """Copies the screenshot once it is whole: the game may be writing the next one."""
        for _ in range(20):
            try:
                with open(self.shot, "rb") as f:
                    data = f.read()
            except OSError:
                data = b""
            if data.startswith(b"\x89PNG") and data.endswith(b"IEND\xaeB`\x82"):
                with open(os.path.join(self.shots, what + ".png"), "wb") as f:
                    f.write(data)
                return
            time.sleep(0.05)
        wm.fail("no whole screenshot for %s" % what)

    def click(self, state, control):
        point = state["points"]["controls"].get(control)
        if point is None:
            wm.fail("no visible control %r" % control)
        self.window.click(point)

    def escape(self):
        wm.xdotool(self.env, "key", "Escape")


def panels(**want):
    return lambda s: all(s["panels"].get(k) == v for k, v in want.items())


def game_panels():
    return dict(pause=False, skins=False, leaderboard=False, noMoreMoves=False, score=False)


def first_window(executable, shots):
    w = Watched(executable, "", TIMEOUT, shots)
    try:
        s = w.wait_for("main-screen", lambda s: s["screen"] == "main" and "rankings" in s["points"]["controls"])
        w.click(s, "rankings")
        s = w.wait_for("main-leaderboard", panels(leaderboard=True))
        w.escape()
        s = w.wait_for("main-leaderboard-escaped", lambda s: s["screen"] == "main" and panels(leaderboard=False)(s))
        w.click(s, "blocks")
        s = w.wait_for("game", lambda s: s["screen"] == "game" and "pause" in s["points"]["controls"])
        w.click(s, "pause")
        s = w.wait_for("pause", panels(pause=True))
        w.escape()
        time.sleep(1)
        s = w.wait_for("pause-escaped-stays-open", panels(pause=True))
        w.click(s, "close")
        s = w.wait_for("pause-closed", lambda s: panels(**game_panels())(s) and "skins" in s["points"]["controls"])
        w.click(s, "skins")
        s = w.wait_for("skins", panels(skins=True))
        w.escape()
        s = w.wait_for("skins-escaped", lambda s: panels(**game_panels())(s) and "leaderboard" in s["points"]["controls"])
        w.click(s, "leaderboard")
        s = w.wait_for("leaderboard", panels(leaderboard=True))
        w.escape()
        time.sleep(1)
        w.wait_for("leaderboard-escaped", lambda s: panels(**game_panels())(s) and s["playingGame"])
    finally:
        w.close()


def second_window(executable, shots):
    w = Watched(executable, END, TIMEOUT, shots)
    try:
        w.wait_for("offer", panels(noMoreMoves=True))
        w.escape()
        time.sleep(1)
        w.wait_for("offer-escaped", panels(noMoreMoves=True, pause=False))
        # The countdown runs out: the score panel follows.
        s = w.wait_for("score", lambda s: panels(score=True, pause=False)(s) and "play-again" in s["points"]["controls"])
        w.escape()
        time.sleep(1)
        s = w.wait_for("score-escaped", panels(score=True, pause=False))
        w.click(s, "play-again")
        time.sleep(1)
        w.wait_for("played-again-not-paused",
                   lambda s: panels(**game_panels())(s) and s["playingGame"] and not s["inputLocked"])
    finally:
        w.close()


def main():
    args = sys.argv[1:]
    shots = None
    if "--shots" in args:
        i = args.index("--shots")
        shots = args[i + 1]
        del args[i:i + 2]
        os.makedirs(shots, exist_ok=True)
    if len(args) != 1:
        wm.fail(__doc__)
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            wm.fail(tool + " is not installed (scripts/install-deps.sh installs it)")
    first_window(args[0], shots)
    second_window(args[0], shots)


if __name__ == "__main__":
    main()
