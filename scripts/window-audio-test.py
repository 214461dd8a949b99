#!/usr/bin/env python3
"""Presses the sound and music buttons in the real window with a real X mouse.

Starts Xvfb and the window executable (SDL_AUDIODRIVER=dummy: no sound card here) with a script
that only waits and dumps its state four times a second, then clicks with xdotool, each click
answered by what the dump shows: on the main screen sound off, music on (stored while the sound is
off, nothing heard), sound on (the music comes in); then Blocks, the pause button, and on the
pause panel music off, sound off and on again (the music stays off), music on, and continue.
Passes when every step shows the switches and the mixer as they should be.

usage: window-audio-test.py VANTILE_EXECUTABLE
"""
import importlib.util
import json
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("window_mouse", os.path.join(here, "window-mouse-test.py"))
wm = importlib.util.module_from_spec(spec)
spec.loader.exec_module(wm)

TIMEOUT = 90.0

# (screen, control to click, what the dump's `audio` must show afterwards)
STEPS = [
    ("main", "sound", {"sound": False, "music": False, "masterVolume": -80, "musicPlaying": False}),
    ("main", "music", {"sound": False, "music": True, "masterVolume": -80, "musicPlaying": False}),
    ("main", "sound", {"sound": True, "music": True, "masterVolume": 0, "musicVolume": 0, "musicPlaying": True}),
    ("main", "blocks", None),
    ("game", "pause", None),
    ("pause", "music", {"sound": True, "music": False, "musicVolume": -80, "musicPlaying": False}),
    ("pause", "sound", {"sound": False, "music": False, "masterVolume": -80}),
    ("pause", "sound", {"sound": True, "music": False, "masterVolume": 0, "musicPlaying": False}),
    ("pause", "music", {"sound": True, "music": True, "musicVolume": 0, "musicPlaying": True}),
    ("pause", "continue", None),
]


def where(s):
    if s.get("screen") == "game" and (s.get("panels") or {}).get("pause"):
        return "pause"
    return s.get("screen")


def shows(s, want):
    audio = s.get("audio") or {}
    return all(audio.get(k) == v for k, v in want.items())


def main():
    if len(sys.argv) != 2:
        wm.fail(__doc__)
    with wm.WatchedGame(sys.argv[1], TIMEOUT) as watched:
        press(watched)


def press(watched):
    window = wm.Window(watched.env)
    step, clicked_at, deadline = 0, None, time.time() + TIMEOUT
    while step < len(STEPS) and time.time() < deadline:
        if watched.game.poll() is not None:
            wm.fail("the game ended early (exit %d)" % watched.game.returncode)
        s = wm.read_state(watched.state)
        time.sleep(0.25)
        if s is None:
            continue
        screen, control, want = STEPS[step]
        if clicked_at is None:
            points = (s.get("points") or {}).get("controls", {})
            if where(s) == screen and control in points and not s.get("inputLocked"):
                window.click(points[control])
                clicked_at = time.time()
            continue
        # A click is done once its effect shows (a fade takes half a second); a click that only
        # moves between screens is done once the next step's screen is there.
        nxt = STEPS[step + 1][0] if step + 1 < len(STEPS) else "game"
        done = shows(s, want) if want else where(s) == nxt
        if done:
            print("ok: %s on %s -> %s" % (control, screen, json.dumps(s.get("audio"))))
            step, clicked_at = step + 1, None
        elif time.time() - clicked_at > 10:
            wm.fail("clicked %s on %s, but the state shows %s on %s" %
                    (control, screen, json.dumps(s.get("audio")), where(s)))
    if step < len(STEPS):
        wm.fail("timed out at step %d (%s on %s)" % (step, STEPS[step][1], STEPS[step][0]))
    s = wm.read_state(watched.state) or {}
    if s.get("errors"):
        wm.fail("errors logged: %s" % s["errors"])
    print("ok: the sound and music buttons work with the mouse on the main screen and the pause panel")


if __name__ == "__main__":
    main()
