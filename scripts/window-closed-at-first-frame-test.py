#!/usr/bin/env python3
"""A window closed right after its first frame quits cleanly and loads no sound.

Starts Xvfb and runs the window as a player starts it (no script) with the start-up measurement's
preloaded library (bench/baseline/first-present.cpp), which posts the quit a closed window sends
right after the first SDL_RenderPresent. The game must exit 0 having shown that frame; its dynamic
loader's log (LD_DEBUG=files) must show no sound mixer loaded (the process's end would wait for a
load in hand); once it is gone the X server must hold no window of it (the window is left for the
server to take back at the process's end); and the preference store it wrote must be whole, with
no journal left beside it.

usage: window-closed-at-first-frame-test.py VANTILE_EXECUTABLE FIRST_PRESENT_LIBRARY
"""
import importlib.util
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("window_mouse_test", os.path.join(HERE, "window-mouse-test.py"))
_mouse = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_mouse)


def run(exe, env, data, log):
    with open(log, "w") as err:
        proc = subprocess.run([exe, "--data-dir", data], env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=err, timeout=120)
    if proc.returncode != 0:
        _mouse.check_quit(proc.returncode, log)


def windows(env):
    out = subprocess.run(["xdotool", "search", "--name", "Vantile"], env=env, capture_output=True, text=True)
    return out.stdout.split()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    exe, preload = sys.argv[1], sys.argv[2]
    xvfb, display = _mouse.start_xvfb()
    work = tempfile.mkdtemp()
    try:
        mark = os.path.join(work, "first-present")
        data = os.path.join(work, "data")
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LD_PRELOAD=preload,
                   FIRST_PRESENT_QUIT="1", FIRST_PRESENT_FILE=mark)
        run(exe, env, data, os.path.join(work, "first.log"))  # the first run lays out the data folder
        os.remove(mark)
        log = os.path.join(work, "log")
        run(exe, dict(env, LD_DEBUG="files"), data, log)
        if not os.path.exists(mark):
            _mouse.fail("the game ended without presenting a frame")
        with open(log, errors="replace") as f:
            mixer = [line.strip() for line in f if "file=" in line and "SDL2_mixer" in line]
        if mixer:
            _mouse.fail("a window closed at its first frame loaded the sound mixer:\n" + "\n".join(mixer[:5]))
        deadline = time.time() + 10
        while windows(env):
            if time.time() > deadline:
                _mouse.fail("the X server still holds the game's window after the game ended")
            time.sleep(0.05)
        store = os.path.join(data, "prefs.sqlite")
        leftovers = [name for name in os.listdir(data) if name.startswith("prefs.sqlite-")]
        if leftovers:
            _mouse.fail("the preference store was not closed: " + ", ".join(leftovers))
        db = sqlite3.connect("file:%s?mode=ro" % store, uri=True)
        try:
            check = db.execute("PRAGMA integrity_check").fetchone()[0]
        finally:
            db.close()
        if check != "ok":
            _mouse.fail("the preference store is damaged: " + check)
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("PASS: the first frame shown, the window closed, no mixer loaded, the store whole")


if __name__ == "__main__":
    main()
