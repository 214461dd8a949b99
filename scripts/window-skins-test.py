#!/usr/bin/env python3
"""The skin panel and the colour mode in the real window, driven by a real X mouse under Xvfb.

Like window-mouse-test.py (whose window helpers it uses), the game runs a script that only waits
and dumps its state; every input is an xdotool click on a control where the dump says it is:
Blocks; the skins button; a locked skin, "yes" to the offer, the countdown waited out (the local
ad provider never loads an ad), the skin applied; the panel closed; then pause, the colour-mode
button, "yes", the countdown, light mode on, and two more clicks that flip it back and forth.

usage: window-skins-test.py VANTILE_EXECUTABLE
"""
import importlib.util
import json
import os
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("window_mouse", os.path.join(HERE, "window-mouse-test.py"))
wm = importlib.util.module_from_spec(spec)
spec.loader.exec_module(wm)

TIMEOUT = 120.0


class Player:
    def __init__(self, window, state_path, game):
        self.window, self.state_path, self.game, self.last = window, state_path, game, {}

    def state(self):
        if self.game.poll() is not None:
            wm.fail("the game ended early (exit %d)" % self.game.returncode)
        s = wm.read_state(self.state_path)
        if s is not None:
            self.last = s
        return self.last

    def wait_for(self, what, test, seconds=15):
        deadline = time.time() + seconds
        while time.time() < deadline:
            s = self.state()
            if s and test(s):
                return s
            time.sleep(0.2)
        shown = {k: self.last.get(k) for k in ("screen", "panels", "dialogs", "theme", "inputLocked", "errors")}
        wm.fail("waited in vain for %s; last state: %s" % (what, json.dumps(shown)))

    def click(self, control):
        s = self.wait_for("control %r to show" % control,
                          lambda st: control in ((st.get("points") or {}).get("controls") or {}))
        self.window.click(s["points"]["controls"][control])
        print("clicked", control)


def dialog_kind(s):
    dialogs = s.get("dialogs") or []
    return dialogs[0]["kind"] if dialogs else None


def unlock_through_countdown(p, control, what, done):
    """Clicks `control`, says yes to the offer and waits out the countdown until `done` holds."""
    p.click(control)
    p.wait_for("the offer for " + what, lambda s: dialog_kind(s) == "confirm")
    p.click("yes")
    p.wait_for("the countdown for " + what, lambda s: dialog_kind(s) == "timer")
    p.wait_for(what, lambda s: done(s) and not s.get("dialogs"), seconds=20)


def main():
    if len(sys.argv) != 2:
        wm.fail(__doc__)
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            wm.fail(tool + " is not installed")
    watched = wm.WatchedGame(sys.argv[1], TIMEOUT)
    try:
        p = Player(wm.Window(watched.env), watched.state, watched.game)
        p.wait_for("the main screen", lambda s: s.get("screen") == "main" and not (s.get("panels") or {}).get("loading"))
        p.click("blocks")
        p.wait_for("a game", lambda s: s.get("screen") == "game" and not s.get("inputLocked"))
        p.click("skins")
        p.wait_for("the skin panel", lambda s: s["panels"]["skins"])
        unlock_through_countdown(p, "skin 2", "skin 2 applied", lambda s: s["theme"]["skin"] == 2)
        p.click("skins-close")
        p.wait_for("the panel to close", lambda s: not s["panels"]["skins"])
        p.click("pause")
        p.wait_for("the pause panel", lambda s: s["panels"]["pause"])
        unlock_through_countdown(p, "colour-mode", "light mode", lambda s: s["theme"]["light"])
        p.click("colour-mode")
        p.wait_for("dark mode again", lambda s: not s["theme"]["light"])
        p.click("colour-mode")
        s = p.wait_for("light mode again", lambda s: s["theme"]["light"] and not s.get("dialogs"))
        if s.get("errors"):
            wm.fail("errors logged: %s" % s["errors"])
        print("ok: unlocked and applied skin 2 and the colour mode with the mouse, and flipped the mode twice")
    finally:
        watched.close()


if __name__ == "__main__":
    main()
