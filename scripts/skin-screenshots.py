#!/usr/bin/env python3
"""Screenshots of every skin on both boards in the dark and the light colour mode, and of the
other screens in both modes, taken in the game window under Xvfb; checks the contrast of every
text on them and puts a contact sheet together.

Each run starts a fresh data folder with all skins unlocked and the colour mode stored, opens a
board, lays out a row of each block colour, a row of cracked and a row of ice blocks and a bomb,
then picks each skin through the skin panel (tap skins, tap skin N, tap skins-close) and takes a
screenshot with a dump of the same frame. The blocks runs also show the pause panel, a
confirmation dialog, the revive offer and the score panel, and the main screen before the game.

usage: skin-screenshots.py VANTILE_EXECUTABLE OUT_DIR [SHEET.png]
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SKINS = 6

BLOCKS_ROWS = [(0, [(x, 1 + x % 5, 0) for x in range(10)]),
               (1, [(x, 1 + (x + 2) % 5, 1) for x in range(10) if x != 4]),
               (2, [(x, 1 + (x + 4) % 5, 2) for x in range(10) if x != 6]),
               (3, [(1, 6, 0), (5, 6, 0), (8, 6, 0)])]
HEX_ROWS = [(4, [(x, 1 + x % 5, 0) for x in range(9)]),
            (3, [(x, 1 + (x + 2) % 5, 1) for x in range(1, 9) if x != 5]),
            (5, [(x, 1 + (x + 4) % 5, 2) for x in range(0, 8) if x != 3]),
            (2, [(3, 6, 0), (6, 6, 0)])]


def fill(rows):
    out = []
    for y, cells in rows:
        out += ["debug board %d %d %d %d" % (x, y, sprite, state) for x, sprite, state in cells]
    return out


def shot(out, name):
    return ["screenshot %s.png" % os.path.join(out, name), "dump %s.json" % os.path.join(out, name)]


def end_panels(out, mode):
    # A board where the one piece in the tray fits once and then nothing fits: the revive offer.
    lines = ["debug clear"]
    for y in range(10):
        for x in range(10):
            if (x + y) % 2 == 0:
                lines.append("debug board %d %d 1 0" % (x, y))
    lines += ["debug tray 0 Single", "debug tray 1 Line2", "debug tray 2 Line2", "drag 0 1 0", "settle"]
    lines += shot(out, "revive-offer-" + mode)
    lines += ["wait 7.5", "settle"] + shot(out, "score-" + mode)
    return lines


def script(out, board, mode):
    lines = ["prefs set UnlockedSkinsNew string [0,1,2,3,4,5]",
             "prefs set BackgroundColor int %d" % (1 if mode == "light" else 0),
             "prefs set changeTheme string true",
             "prefs set BlocksRevivesKey int 0",
             # Both tutorials count as played: the shots are of games.
             "prefs set PlayedTutorial int 1", "prefs set PlayedHexTutorial int 1",
             "launch", "settle"]
    if board == "blocks":
        lines += shot(out, "main-" + mode)
    lines += ["tap " + board, "settle"]
    lines += fill(BLOCKS_ROWS if board == "blocks" else HEX_ROWS)
    for skin in range(SKINS):
        lines += ["tap skins", "settle", "tap skin %d" % skin, "settle"]
        if skin == SKINS - 1 and board == "blocks":
            lines += shot(out, "skin-panel-" + mode)
        lines += ["tap skins-close", "settle"]
        lines += shot(out, "%s-skin%d-%s" % (board, skin, mode))
    if board == "blocks":
        lines += ["tap pause", "settle"] + shot(out, "pause-" + mode)
        lines += ["tap restart", "settle"] + shot(out, "dialog-" + mode)
        lines += ["tap no", "settle", "tap continue", "settle"]
        lines += end_panels(out, mode)
    return lines + ["quit"]


def run(exe, out, board, mode):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "shots.vts")
        with open(path, "w") as f:
            f.write("\n".join(script(out, board, mode)) + "\n")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        done = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x2200x24", exe, "--data-dir",
                               os.path.join(work, "data"), "--seed", "1", "--screen", "1080x1920", "--fast",
                               "--script", path], env=env, capture_output=True, text=True, timeout=600)
        if done.returncode != 0:
            sys.stderr.write(done.stderr[-3000:])
            raise SystemExit("the %s %s run failed (exit %d)" % (board, mode, done.returncode))


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    exe, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    for board in ("blocks", "hex"):
        for mode in ("dark", "light"):
            run(exe, out, board, mode)
    failed = 0
    for name in sorted(os.listdir(out)):
        if name.endswith(".png"):
            base = os.path.join(out, name[:-4])
            failed += subprocess.run([sys.executable, os.path.join(HERE, "contrast-check.py"), base + ".png",
                                      base + ".json", "--quiet"]).returncode != 0
    if len(sys.argv) == 4:
        tiles = []
        for skin in range(SKINS):
            for board in ("blocks", "hex"):
                for mode in ("dark", "light"):
                    tiles.append(os.path.join(out, "%s-skin%d-%s.png" % (board, skin, mode)))
        for name in ("skin-panel-dark", "skin-panel-light", "main-light", "pause-light", "dialog-light",
                     "revive-offer-light", "score-light", "pause-dark"):
            tiles.append(os.path.join(out, name + ".png"))
        args = ["montage"]
        for t in tiles:
            args += ["-label", os.path.basename(t)[:-4], t]
        args += ["-tile", "4x", "-geometry", "270x480+6+6", "-pointsize", "18", "-background", "#202020",
                 "-fill", "#f0f0f0", "-depth", "8", sys.argv[3]]
        subprocess.run(args, check=True)
    print("%d screenshots with a text below 4.5:1" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
