#!/usr/bin/env python3
"""Whole-process figures of the game window under Xvfb, each beside its peer from the same run.

  idle     CPU of the window over 10 s on a still screen (main screen, a game waiting for a touch,
           the pause panel), and of the Xvfb server beside it
  memory   resident set of the window after every 100 bot moves, up to 1,000 on each board, and of
           vantile-sim after the same (a game that ends is declined a revive and played again)
  startup  scripts/startup-perf.py: exec to the first present and to exit, against a bare SDL window
           (bench/baseline/sdl-window.cpp) on the same renderer, software and OpenGL, in alternating pairs

usage: window-perf.py BUILD_DIR [idle|memory|startup ...]   (default: all three)
BUILD_DIR is a build folder such as build/release. The load (`uptime`) is printed with the figures.
"""
import importlib.util
import json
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

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def wait_for(path, proc, timeout):
    deadline = time.time() + timeout
    while not os.path.exists(path):
        if proc.poll() is not None:
            raise RuntimeError("the game ended early (exit %d)" % proc.returncode)
        if time.time() > deadline:
            raise RuntimeError("timed out waiting for " + path)
        time.sleep(0.01)


class Session:
    """One Xvfb server and a work folder for the runs made on it."""

    def __init__(self, build):
        self.build = build
        self.work = tempfile.mkdtemp()
        self.xvfb, display = _mouse.start_xvfb()
        self.env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        self.runs = 0

    def close(self):
        self.xvfb.kill()
        self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def game(self, lines, fast=False, sim=False):
        self.runs += 1
        run = os.path.join(self.work, "run%d" % self.runs)
        os.makedirs(run)
        script = os.path.join(run, "script.vts")
        with open(script, "w") as f:
            f.write("\n".join(lines).replace("@", run + "/") + "\n")
        if sim:
            cmd = [os.path.join(self.build, "app", "vantile-sim"), "--data-dir", run + "/data", "--seed", "1", script]
        else:
            cmd = [os.path.join(self.build, "app", "vantile"), "--data-dir", run + "/data", "--seed", "1",
                   "--script", script] + (["--fast"] if fast else [])
        proc = subprocess.Popen(cmd, env=self.env, stdout=subprocess.DEVNULL, stderr=open(run + "/log", "w"))
        return proc, run


# Both tutorials count as played: the figures are of games (a tutorial's hand moves for ever).
PLAYED = ["prefs set PlayedTutorial int 1", "prefs set PlayedHexTutorial int 1"]

STILL = {
    "main screen": PLAYED + ["launch", "settle"],
    "game waiting for a touch": PLAYED + ["launch", "settle", "tap blocks", "settle"],
    "pause panel": PLAYED + ["launch", "settle", "tap blocks", "settle", "tap pause", "settle"],
}


def idle(session):
    print("idle: CPU over 10 s on a still screen (window at real speed; Xvfb's share beside it)")
    for name, lines in STILL.items():
        proc, run = session.game(lines + ["dump @still.json", "wait 14", "quit"])
        try:
            wait_for(run + "/still.json", proc, 60)
            time.sleep(1.0)
            game0, x0, t0 = cpu_seconds(proc.pid), cpu_seconds(session.xvfb.pid), time.time()
            time.sleep(10.0)
            game1, x1, t1 = cpu_seconds(proc.pid), cpu_seconds(session.xvfb.pid), time.time()
            print("  %-26s window %5.1f %% of a core, Xvfb %5.1f %%" %
                  (name, 100 * (game1 - game0) / (t1 - t0), 100 * (x1 - x0) / (t1 - t0)))
        finally:
            proc.kill()
            proc.wait()


def drops(state):
    return sum(1 for e in state["events"] if e in ("drop_block", "drop_hex"))


def plan(session, mode, moves=1000, every=100):
    """The script of `moves` bot moves with a dump after every `every`, found by playing it headless
    step by step (the same seed gives the same games in the window): where a game ends, the
    revive is declined (and the rating request, where it comes) and the game played again."""
    lines = PLAYED + ["launch", "settle", "tap " + mode, "settle", "dump @m0.json"]
    marks = 1
    while True:
        proc, run = session.game(lines + ["dump @state.json", "quit"], sim=True)
        proc.wait()
        with open(run + "/state.json") as f:
            state = json.load(f)
        done = drops(state)
        if done >= marks * every:
            lines.append("dump @m%d.json" % marks)
            marks += 1
            if done >= moves:
                return lines + ["quit"]
        panels = state["panels"]
        if panels["noMoreMoves"]:
            lines += ["tap revive-no", "settle"]
        elif panels.get("rateUs"):  # asked once a game has ended at some levels
            lines += ["tap rate-no", "settle"]
        elif panels["score"]:
            lines += ["tap play-again", "settle"]
        else:
            lines.append("bot %d" % (marks * every - done))


def record_mb(path):
    """The driver's own record of the run in a dump (the log lines, events and clips since launch,
    which every dump must give), as the driver keeps it in its temporary files: each string's text
    and its 4-byte length."""
    with open(path) as f:
        state = json.load(f)
    return sum(4 + len(x) for key in ("log", "events", "sounds") for x in state.get(key, [])) / 2 ** 20


def memory(session):
    print("memory: resident set (MB) at the first dump and after every 100 bot moves; in brackets the")
    print("        driver's record of the run (log lines, events, clips since launch) that the dumps need,")
    print("        kept on disk")
    for mode in ("blocks", "hex"):
        script = plan(session, mode)
        for sim in (False, True):
            lines = script
            proc, run = session.game(lines, fast=True, sim=sim)
            figures, records = [], []
            try:
                for k in range(0, 11):
                    wait_for(run + "/m%d.json" % k, proc, 900)
                    rss = rss_mb(proc.pid) if proc.poll() is None else 0.0
                    figures.append(rss if rss > 0 else float("nan"))  # nan: it had already quit
                proc.wait(timeout=60)
                records = [record_mb(run + "/m%d.json" % k) for k in range(0, 11)]
            finally:
                proc.kill()
                proc.wait()
            print("  %-6s %-11s %s" % (mode, "vantile-sim" if sim else "window", " ".join("%.1f" % f for f in figures)))
            print("  %-6s %-11s %s" % ("", "(record)", " ".join("%.1f" % r for r in records)))


def startup(session, rounds=20):
    # Its own Xvfb and runs: scripts/startup-perf.py times both programs alike, in alternating pairs.
    subprocess.run([sys.executable, os.path.join(HERE, "startup-perf.py"), session.build, str(rounds)], check=True)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    wanted = sys.argv[2:] or ["idle", "memory", "startup"]
    print("load:" + subprocess.run(["uptime"], capture_output=True, text=True).stdout.split("load average")[1].strip(" :\n"))
    session = Session(build)
    try:
        for name in wanted:
            {"idle": idle, "memory": memory, "startup": startup}[name](session)
    finally:
        session.close()


if __name__ == "__main__":
    main()
