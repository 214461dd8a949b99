#!/usr/bin/env python3
"""The runs the game refuses at start, each with a plain message and exit status 1:

    scripts/start-refusals-test.py SIM GAME

- a second run on a data folder that another run holds (the sim and the window alike); once the
  first run is gone the folder is free again;
- the window with no display at all, where SDL would draw offscreen where no one sees it (an
  offscreen run asked for by name still runs);
- with HOME unset and a relative XDG_DATA_HOME, the data goes to the account's home folder (from the
  user database) and the log says so; run as an account with no entry there (when this runs as
  root), to the working folder's vantile-data, never to a relative XDG_DATA_HOME.
"""
import fcntl
import os
import subprocess
import sys
import tempfile


def run(cmd, env=None, timeout=60, **more):
    try:
        done = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=timeout, **more)
    except subprocess.TimeoutExpired:
        return None, "(still running after %d s)" % timeout
    return done.returncode, done.stdout + done.stderr


def main():
    sim, game = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failures = []
    with tempfile.TemporaryDirectory(prefix="vantile-refusals-") as work:
        data = os.path.join(work, "data")
        os.makedirs(data)
        script = os.path.join(work, "quit.vts")
        with open(script, "w") as f:
            f.write("launch\nsettle\nquit\n")
        offscreen = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

        with open(os.path.join(data, "vantile.lock"), "w") as held:
            fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            for name, cmd, env in (("sim", [sim, "--data-dir", data, script], None),
                                   ("window", [game, "--data-dir", data, "--fast", "--script", script], offscreen)):
                rc, out = run(cmd, env)
                if rc != 1 or "Another run of the game is using the data folder" not in out:
                    failures.append(f"a second {name} run: exit {rc}, output:\n{out[-800:]}")
        rc, out = run([sim, "--data-dir", data, script])
        if rc != 0:
            failures.append(f"the sim after the first run ended: exit {rc}, output:\n{out[-800:]}")

        bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        rc, out = run([game, "--data-dir", data], bare, timeout=30)
        if rc != 1 or "no display" not in out:
            failures.append(f"the window without a display: exit {rc}, output:\n{out[-800:]}")
        rc, out = run([game, "--data-dir", data, "--fast", "--script", script], offscreen)
        if rc != 0:
            failures.append(f"the window offscreen by name: exit {rc}, output:\n{out[-800:]}")

        if os.geteuid() == 0:
            # An account without a home anywhere: nothing of the machine's own data is touched.
            os.chmod(work, 0o777)
            homeless = {k: v for k, v in os.environ.items() if k != "HOME"}
            homeless["XDG_DATA_HOME"] = "relative/place"
            os.chmod(script, 0o644)
            rc, out = run([sim, script], homeless, cwd=work, preexec_fn=lambda: (os.setgid(54321), os.setuid(54321)))
            expected = os.path.join(os.path.realpath(work), "vantile-data")
            if rc != 0 or "XDG_DATA_HOME 'relative/place' is not an absolute path and is ignored" not in out \
                    or "HOME is not set" not in out or f"the game's data is kept in '{expected}'" not in out:
                failures.append(f"the sim without HOME: exit {rc}, output:\n{out[-800:]}")
            if not os.path.isdir(expected) or os.path.exists(os.path.join(work, "relative")):
                failures.append(f"the data folder without HOME: {sorted(os.listdir(work))}")
        else:
            print("(the run without HOME needs root to take an account without a home; skipped)")
    for f in failures:
        print("FAIL:", f, file=sys.stderr)
    if not failures:
        print("start refusals ok: a second run, no display, no HOME")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
