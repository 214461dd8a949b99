#!/usr/bin/env python3
"""The software renderer asked for by name takes the same path as when the game picks it itself.

Starts Xvfb and runs the window with SDL_RENDER_DRIVER=software (in capitals too, as SDL reads it)
on a still main screen; while it rests, its memory map must hold no OpenGL library (libGL,
Mesa's swrast or llvmpipe, LLVM) and its log must name the software renderer: SDL would
otherwise show the software renderer's frames through an OpenGL context of its own.

usage: window-software-renderer-test.py VANTILE_EXECUTABLE
"""
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("window_mouse_test", os.path.join(HERE, "window-mouse-test.py"))
_mouse = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_mouse)

OPENGL = ("libGL.", "libGLX", "swrast_dri", "libgallium", "libLLVM")


def check(exe, env, work, name):
    run = os.path.join(work, name)
    os.makedirs(run)
    script = os.path.join(run, "still.vts")
    with open(script, "w") as f:
        f.write("prefs set PlayedTutorial int 1\nlaunch\nsettle\ndump %s/still.json\nwait 30\nquit\n" % run)
    log = open(os.path.join(run, "log"), "w")
    proc = subprocess.Popen([exe, "--data-dir", run + "/data", "--seed", "1", "--script", script], env=env,
                            stdout=subprocess.DEVNULL, stderr=log)
    try:
        deadline = time.time() + 60
        while not os.path.exists(os.path.join(run, "still.json")):
            if proc.poll() is not None:
                _mouse.fail("%s: the game ended early (exit %d)" % (name, proc.returncode))
            if time.time() > deadline:
                _mouse.fail("%s: no still main screen within 60 s" % name)
            time.sleep(0.05)
        with open("/proc/%d/maps" % proc.pid) as f:
            mapped = sorted({line.split()[-1] for line in f if any(lib in line for lib in OPENGL)})
    finally:
        status = _mouse.quit_game(proc)
    _mouse.check_quit(status, os.path.join(run, "log"))
    with open(os.path.join(run, "log")) as f:
        text = f.read()
    if mapped:
        _mouse.fail("%s: OpenGL loaded for the software renderer: %s" % (name, ", ".join(mapped)))
    if ", renderer software" not in text:
        _mouse.fail("%s: the log names no software renderer:\n%s" % (name, text[:2000]))
    print("%s: software renderer, no OpenGL library mapped" % name)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    xvfb, display = _mouse.start_xvfb()
    work = tempfile.mkdtemp()
    try:
        for value in ("software", "SOFTWARE"):
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER=value)
            check(sys.argv[1], env, work, "SDL_RENDER_DRIVER=" + value)
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("PASS")


if __name__ == "__main__":
    main()
