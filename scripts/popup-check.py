#!/usr/bin/env python3
"""Floating texts stay readable: a notice over bright blocks is drawn on a plate that keeps 4.5:1
(checked on the window's screenshot by contrast-check.py), and points won on the top row rise
and fade under the header, never over it.

usage: popup-check.py VANTILE_EXECUTABLE
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

# An X server of its own, so the window tests run side by side.
WITH_XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "with-xvfb.sh")

HERE = os.path.dirname(os.path.abspath(__file__))
RISE = 50  # canvas units a pop-up rises while it fades; the canvas is at its reference scale here


def run(vantile, work, name, lines):
    script = os.path.join(work, name + ".vts")
    with open(script, "w") as f:
        f.write("\n".join(["prefs set PlayedTutorial int 1", "prefs set PlayedHexTutorial int 1", "launch",
                           "settle", "tap blocks", "settle"] + lines + ["quit", ""]))
    out = subprocess.run([WITH_XVFB, vantile, "--data-dir",
                          os.path.join(work, name), "--seed", "1", "--script", script, "--fast"],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=240, check=False,
                         env=dict(os.environ, XVFB_SCREEN="1280x2200x24"))
    if out.returncode != 0:
        sys.exit("FAIL: %s exited %d:\n%s" % (name, out.returncode, out.stdout.decode(errors="replace")[-1500:]))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    work = tempfile.mkdtemp()
    faults = []
    try:
        # A notice over yellow blocks.
        shot, dump = os.path.join(work, "notice.png"), os.path.join(work, "notice.json")
        bright = ["debug board %d %d 3 0" % (x, y) for y in range(3, 8) for x in range(1, 9)]
        run(sys.argv[1], work, "notice", bright + ["tap rotation-toggle", "frames 10", "screenshot " + shot, "dump " + dump])
        with open(dump) as f:
            state = json.loads(f.readline())
        if "Rotation buttons on!" not in state["popups"]:
            faults.append("no notice pop-up after the rotation switch: %s" % state["popups"])
        check = subprocess.run([sys.executable, os.path.join(HERE, "contrast-check.py"), shot, dump],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
        notice = [l for l in check.stdout.decode().splitlines() if "Rotation buttons on!" in l]
        if not notice or not notice[0].startswith("ok"):
            faults.append("the notice over bright blocks: %s" % (notice or check.stdout.decode()[-500:]))
        # Points won on the top row.
        dumps = [os.path.join(work, "top-%d.json" % i) for i in range(12)]
        row = ["debug board %d 9 1 0" % x for x in range(1, 10)]
        lines = row + ["debug tray 0 Single", "drag 0 0 9"]
        for d in dumps:
            lines += ["frames 3", "dump " + d]
        run(sys.argv[1], work, "top", lines)
        seen = 0
        for d in dumps:
            with open(d) as f:
                state = json.loads(f.readline())
            ceiling = state["points"]["headerBottom"]
            for t in state["texts"]:
                if t[0].startswith("+") and t[0] in state["popups"]:
                    seen += 1
                    top = t[1][1] + t[1][3]
                    if top > ceiling:
                        faults.append("\"%s\" reaches up to %d px, the header's lower edge is at %d px" % (t[0], top, ceiling))
        if seen == 0:
            faults.append("no points pop-up seen after clearing the top row")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in faults:
        print("FAIL: " + f)
    if not faults:
        print("ok: the notice reads on its plate over bright blocks; the top row's points stay under the header")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
