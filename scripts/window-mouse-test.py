#!/usr/bin/env python3
"""Plays the start of a game in the real window with a real X mouse.

Starts Xvfb, runs the window executable with a script that only waits and dumps its state to a
file four times a second, and answers what it sees there with xdotool: a click on Blocks, then a
press on a tray piece, a drag up onto the board and a release. Passes when the dump shows the
piece gone from the tray and its blocks on the board. Nothing but X events reaches the game.

usage: window-mouse-test.py VANTILE_EXECUTABLE
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1080, 1920
TIMEOUT = 90.0


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x2200x24", "-nolisten", "tcp"],
        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return xvfb, ":" + number


def xdotool(env, *args):
    out = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=20)
    return out.stdout.strip()


def read_state(path):
    try:
        with open(path) as f:
            return json.loads(f.read())
    except (OSError, ValueError):
        return None  # not written yet, or caught half-written


class Window:
    """The game window's place on the X screen: maps screen pixels (origin lower left) to X."""

    def __init__(self, env):
        self.env = env
        deadline = time.time() + 20
        ids = ""
        while not ids and time.time() < deadline:
            ids = xdotool(env, "search", "--onlyvisible", "--name", "Vantile")
            time.sleep(0.2)
        if not ids:
            fail("no game window appeared")
        self.id = ids.split()[0]
        self.measure()

    def measure(self):
        """Reads the window's place again: it may still be settling when it first shows."""
        geometry = dict(line.split("=", 1) for line in
                        xdotool(self.env, "getwindowgeometry", "--shell", self.id).splitlines() if "=" in line)
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        w, h = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        self.scale = min(w / SCREEN_W, h / SCREEN_H)
        self.ox = (w - round(SCREEN_W * self.scale)) // 2
        self.oy = (h - round(SCREEN_H * self.scale)) // 2

    def to_x(self, point):
        sx, sy = point
        return (str(round(self.x + self.ox + sx * self.scale)),
                str(round(self.y + self.oy + (SCREEN_H - sy) * self.scale)))

    def move(self, point):
        xdotool(self.env, "mousemove", *self.to_x(point))

    def click(self, point):
        self.measure()
        self.move(point)
        time.sleep(0.1)
        xdotool(self.env, "click", "1")

    def drag(self, start, end, steps=12):
        self.measure()
        self.move(start)
        time.sleep(0.1)
        xdotool(self.env, "mousedown", "1")
        time.sleep(0.2)
        for i in range(1, steps + 1):
            t = i / steps
            self.move((start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
            time.sleep(0.05)
        time.sleep(0.3)
        xdotool(self.env, "mouseup", "1")


def drag_to_cell(w, wait_for, s, slot, cell):
    """Drags the tray piece of `slot` (state `s`) with the X mouse until its cell 0 lies over board
    cell `cell`: the piece is lifted first and the pointer corrected by where cell 0 rides."""
    start = s["points"]["tray"][slot]
    cells = {(c[0], c[1]): (c[2], c[3]) for c in s["points"]["cells"]}
    w.measure()
    w.move(start)
    time.sleep(0.1)
    xdotool(w.env, "mousedown", "1")
    lifted = (start[0], start[1] + 300)
    for i in range(1, 7):
        w.move((start[0], start[1] + 50 * i))
        time.sleep(0.05)
    cell0 = resting_cell0(wait_for, slot)
    end = (cells[cell][0] - (cell0[0] - lifted[0]), cells[cell][1] - (cell0[1] - lifted[1]))
    for i in range(1, 11):
        w.move((lifted[0] + (end[0] - lifted[0]) * i / 10, lifted[1] + (end[1] - lifted[1]) * i / 10))
        time.sleep(0.05)
    # The piece grows to the board's block size as it is lifted, so where cell 0 rode at first can
    # be off by a little: look once more with the piece at rest and correct the pointer.
    cell0 = resting_cell0(wait_for, slot)
    end = (end[0] + cells[cell][0] - cell0[0], end[1] + cells[cell][1] - cell0[1])
    w.move(end)
    time.sleep(0.3)
    xdotool(w.env, "mouseup", "1")


def resting_cell0(wait_for, slot):
    """Where the held piece of `slot` has its cell 0, once two dumps in a row agree on it."""
    last = [None, None]

    def at_rest(s):
        now = (s["points"].get("cell0") or [None] * 3)[slot]
        agreed = now is not None and now == last[0] and s.get("frame") != last[1]
        last[0], last[1] = now, s.get("frame")
        return agreed
    return wait_for("the held piece at rest", at_rest)["points"]["cell0"][slot]


def start_game(executable, work, script):
    """Xvfb and the window playing `script` on a fresh data folder in `work`: (xvfb, env, game)."""
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([executable, "--data-dir", os.path.join(work, "data"), "--seed", "1",
                             "--screen", "%dx%d" % (SCREEN_W, SCREEN_H), "--script", script],
                            env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "log"), "w"))
    return xvfb, env, game


def quit_game(game):
    """Ends the game as a desktop session does, with SIGTERM, which SDL turns into the quit event a
    closed window gives: the game runs its quit handlers and exits by itself, so the sanitizers'
    checks at exit (the leak check) run too. Returns its exit status, or why there is none."""
    status = game.poll()
    if status is None:
        game.terminate()
        try:
            status = game.wait(timeout=60)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
            status = "no exit within 60 s of SIGTERM"
    return status


def check_quit(status, log):
    """Fails unless the game quit with status 0, showing the end of its log (a sanitizer's report)."""
    if status != 0:
        tail = open(log, errors="replace").read()[-4000:] if os.path.exists(log) else ""
        fail("the game did not quit cleanly (%s); the end of its log:\n%s" % (status, tail))


def stop_game(xvfb, game, work):
    """Quits the game (quit_game), ends its X server and removes its folder; fails unless it quit 0."""
    status = quit_game(game)
    xvfb.kill()
    xvfb.wait()
    log = os.path.join(work, "log")
    try:
        check_quit(status, log)
    finally:
        shutil.rmtree(work, ignore_errors=True)


class WatchedGame:
    """The window executable under its own Xvfb, with a script that only waits and dumps its state
    to `state` four times a second for `seconds`. Use it in a with block: it ends both at the end.
    Both tutorials count as played unless `tutorials` is set: these tests are about a game."""

    def __init__(self, executable, seconds, tutorials=False):
        for tool in ("Xvfb", "xdotool"):
            if shutil.which(tool) is None:
                fail(tool + " is not installed (scripts/install-deps.sh installs it)")
        self.work = tempfile.mkdtemp()
        self.state = os.path.join(self.work, "state.json")
        script = os.path.join(self.work, "watch.vts")
        with open(script, "w") as f:
            if not tutorials:
                f.write("prefs set PlayedTutorial int 1\nprefs set PlayedHexTutorial int 1\n")
            f.write("launch\n")
            for _ in range(int(seconds * 4)):
                f.write("wait 0.25\ndump %s\n" % self.state)
            f.write("quit\n")
        self.xvfb, self.env, self.game = start_game(executable, self.work, script)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        stop_game(self.xvfb, self.game, self.work)


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    with WatchedGame(sys.argv[1], TIMEOUT) as watched:
        play(watched.env, watched.game, watched.state)


def play(env, game, state):
    window = Window(env)
    step, deadline, dragged, last_tray = "main", time.time() + TIMEOUT, 0, None
    while time.time() < deadline:
        if game.poll() is not None:
            fail("the game ended early (exit %d)" % game.returncode)
        s = read_state(state)
        time.sleep(0.25)
        if s is None:
            continue
        points = s.get("points") or {}
        if step == "main" and s.get("screen") == "main" and "blocks" in points.get("controls", {}):
            window.click(points["controls"]["blocks"])
            step = "game"
        elif step == "game" and s.get("screen") == "game" and not s.get("inputLocked"):
            tray = points.get("tray") or []
            cells = {(c[0], c[1]): (c[2], c[3]) for c in points.get("cells", [])}
            # Dealt pieces slide in from the side: press only once they stand still.
            steady, last_tray = tray == last_tray, tray
            if steady and len(tray) == 3 and tray[1] and (4, 4) in cells:
                window.drag(tray[1], cells[(4, 4)])
                dragged += 1
                step, placed_by = "placed", time.time() + 5
        elif step == "placed":
            placed = [c for c in (s.get("board") or {}).get("cells", []) if c[3] > 0]
            if s.get("tray", [None, None, None])[1] is None and placed:
                print("ok: clicked Blocks and placed a piece with the mouse (%d blocks on the board)"
                      % len(placed))
                return
            if time.time() > placed_by and dragged < 3:
                step = "game"  # the piece went back: try again, but only a few times
    last = read_state(state) or {}
    shown = {k: last.get(k) for k in ("frame", "screen", "tray", "inputLocked", "events", "errors")}
    shown["points"] = {k: v for k, v in (last.get("points") or {}).items() if k != "cells"}
    fail("timed out in step %r; last state: %s" % (step, json.dumps(shown)))


if __name__ == "__main__":
    main()
