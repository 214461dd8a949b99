#!/usr/bin/env python3
"""Start-up of the game window against a bare SDL window, under Xvfb, in alternating pairs.

For each renderer (software, then OpenGL: SDL_RENDER_DRIVER names it for both programs) it runs
the game and the bare window (bench/baseline/sdl-window.cpp: a window, one cleared frame, exit)
one after the other, ROUNDS times, and prints for each the median and minimum of
  first present  exec to the end of the first SDL_RenderPresent
  exit           exec to the process's end, the window closed right after that first frame
and the game's figures over the bare window's (the ratio of the medians, and the median of the
pairs' own ratios). Both are timed the same way: the library
bench/baseline/first-present.cpp is preloaded into each, notes the first present and then posts
SDL_QUIT, as a player closing the window would; the game is started as a player starts it (no
script), on a data folder its first (untimed) run made. Both run on SDL's dummy audio driver
(this machine has no sound device; the game opens its mixer on it, the bare window none).

usage: startup-perf.py BUILD_DIR [ROUNDS] [GAME]   (BUILD_DIR such as build/release; ROUNDS default 20)
GAME times another game executable (one built from an earlier tree, say) beside BUILD_DIR's bare
window and preloaded library. The load (`uptime`) is printed before and after.
"""
import importlib.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("window_mouse_test", os.path.join(HERE, "window-mouse-test.py"))
_mouse = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_mouse)

RENDERERS = ["software", "opengl"]


def load():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.split("load average")[1].strip(" :\n")


def timed_run(cmd, env, work):
    """Seconds from exec to the first present and to the process's end."""
    mark = os.path.join(work, "first-present")
    if os.path.exists(mark):
        os.remove(mark)
    env = dict(env, FIRST_PRESENT_FILE=mark)
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(work, "log"), "w"))
    # A plain blocking wait: Popen.wait with a timeout polls, in steps of up to 50 ms, and the exit
    # would be read that late. A timer kills a run that hangs.
    guard = threading.Timer(60, proc.kill)
    guard.start()
    code = proc.wait()
    end = time.monotonic_ns()
    guard.cancel()
    if code < 0:
        raise RuntimeError("%s did not end within 60 s" % cmd[0])
    if code != 0:
        raise RuntimeError("%s exited %d (log: %s)" % (cmd[0], code, os.path.join(work, "log")))
    try:
        with open(mark) as f:
            presented = int(f.read())
    except (OSError, ValueError):
        raise RuntimeError("%s ended without presenting a frame" % cmd[0])
    return (presented - start) / 1e9, (end - start) / 1e9


def measure(build, game, renderer, rounds, display, work):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER=renderer,
               LD_PRELOAD=os.path.join(build, "bench", "libvantile_first_present.so"), FIRST_PRESENT_QUIT="1")
    data = os.path.join(work, "data-" + renderer)
    programs = {
        "bare SDL window": [os.path.join(build, "bench", "vantile_sdl_baseline")],
        "vantile": [game, "--data-dir", data],
    }
    for cmd in programs.values():  # untimed: the game's first run lays out its data folder
        timed_run(cmd, env, work)
    figures = {name: ([], []) for name in programs}
    for _ in range(rounds):
        for name, cmd in programs.items():
            present, end = timed_run(cmd, env, work)
            figures[name][0].append(present)
            figures[name][1].append(end)
    print("%s renderer, %d alternating pairs, seconds median / min:" % (renderer, rounds))
    for name, (presents, ends) in figures.items():
        print("  %-16s first present %.3f / %.3f   exit %.3f / %.3f" %
              (name, statistics.median(presents), min(presents), statistics.median(ends), min(ends)))
    game, bare = figures["vantile"], figures["bare SDL window"]
    print("  ratio            first present %.2fx            exit %.2fx   (of the medians)" %
          (statistics.median(game[0]) / statistics.median(bare[0]), statistics.median(game[1]) / statistics.median(bare[1])))
    # Pair by pair, each ratio of two runs side by side: steadier when the machine's load drifts.
    paired = [statistics.median(g / b for g, b in zip(game[k], bare[k])) for k in (0, 1)]
    print("  ratio            first present %.2fx            exit %.2fx   (median of the pairs)" % tuple(paired))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    game = sys.argv[3] if len(sys.argv) > 3 else os.path.join(build, "app", "vantile")
    print("load: " + load())
    xvfb, display = _mouse.start_xvfb()
    work = tempfile.mkdtemp()
    try:
        for renderer in RENDERERS:
            measure(build, game, renderer, rounds, display, work)
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("load: " + load())


if __name__ == "__main__":
    main()
