#!/usr/bin/env python3
"""Kills the headless game at random moments while the bot plays and saves, and checks what is left.

    scripts/kill-test.py SIM [ROUNDS] [--seed N] [--max-delay S] [--keep]

Every round launches vantile-sim on one data folder kept for the whole run. The launch resumes the
newest saved game; its first dump (standard output, flushed per line) is checked against the save
files found before the launch. Some rounds then go home and open the other board, which resumes
that board's file and is checked too. The bot plays on, saving after each move, and the process is
killed with SIGKILL at a random moment up to --max-delay seconds after the last check. After ROUNDS
kills one more launch runs to its end and is checked the same way.

A check holds when each save file is absent or one complete JSON record, the game resumes the
newest one (screen, board, score, level and progress as recorded), no error and no warning about saves
or the store was logged, and the board's stored high score is no lower than at any earlier check. A kill during a save can
leave the game's temporary file beside the record: the record must still be whole, since the game
only renames the finished temporary file over it. The count of such kills is printed.

With --rescue N, N rounds first kill the game while it rescues a damaged preference store (a
store of many rows whose key index is destroyed): each round starts from the damaged store, kills
the launch at a random moment of its rescue, launches again to the end, and checks that every row
that could be read from the damaged store is in the store now.
"""
import argparse
import glob
import json
import os
import random
import sqlite3
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SAVES = {"blocks": "BlocksGameState.json", "hex": "HexGameState.json"}
RECORD_KEYS = {"gameInProgress", "score", "levelScoreProgress", "levelNumber", "currentShapes", "fittingGridPos"}


class Failure(Exception):
    pass


def read_saves(data):
    """The record and last-write time of each save file there is; fails on a partial record."""
    saves = {}
    for mode, name in SAVES.items():
        path = os.path.join(data, name)
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            text = f.read()
        try:
            record = json.loads(text)
        except ValueError as e:
            raise Failure(f"{name} is not a complete record ({e}): {text[:200]!r}")
        if not isinstance(record, dict) or set(record) != RECORD_KEYS:
            raise Failure(f"{name} does not hold the record's keys: {text[:200]!r}")
        saves[mode] = (record, os.stat(path).st_mtime_ns)
    return saves


def newest(saves):
    """The board a launch resumes: the newer file, hex when both are as new."""
    if not saves:
        return None
    if "blocks" in saves and "hex" in saves:
        return "blocks" if saves["blocks"][1] > saves["hex"][1] else "hex"
    return next(iter(saves))


def recorded_blocks(record):
    """The (x, y, sprite, state) of each block in a record; entries are y_x_sprite_state."""
    blocks = set()
    for entry in (record["fittingGridPos"] or "").split(","):
        parts = entry.split("_")
        if len(parts) == 4 and int(parts[2]) != 0:
            blocks.add((int(parts[1]), int(parts[0]), int(parts[2]), int(parts[3])))
    return blocks


def check_resumed(state, mode, record, best, where):
    """One dump taken right after a board was resumed from `record`."""
    if state["screen"] != "game" or state["mode"] != mode:
        raise Failure(f"{where}: expected the {mode} game, the dump shows {state['screen']} / {state['mode']}")
    if state["errors"]:
        raise Failure(f"{where}: errors logged: {state['errors']}")
    board = {(c[0], c[1], c[3], c[4]) for c in state["board"]["cells"] if c[3] != -1}
    if record["gameInProgress"]:
        for key, want in (("score", record["score"]), ("level", max(record["levelNumber"], 1)),
                          ("levelProgress", record["levelScoreProgress"])):
            if state[key] != want:
                raise Failure(f"{where}: {key} {state[key]}, the record holds {want}")
        if board != recorded_blocks(record):
            raise Failure(f"{where}: the board differs from the record: dump {sorted(board)}, "
                          f"record {sorted(recorded_blocks(record))}")
    elif state["score"] != 0 or board:
        raise Failure(f"{where}: a finished game's record must start a new game, the dump shows "
                      f"score {state['score']} and {len(board)} blocks")
    if state["highScore"] < best.get(mode, 0):
        raise Failure(f"{where}: the {mode} high score fell from {best[mode]} to {state['highScore']}")
    best[mode] = state["highScore"]


def round_script(saves, want, quit_at_end):
    """The script of one round and the boards its dumps show, in order."""
    lines = ["launch", "settle"]
    shown = []
    resumed = newest(saves)
    if resumed:
        lines.append("dump")
        shown.append(resumed)
        if want != resumed:
            lines += ["tap pause", "settle", "tap home", "settle", "tap yes", "settle"]
    if want != resumed:
        lines += [f"tap {want}", "settle"]
        if want in saves:
            lines.append("dump")
            shown.append(want)
    lines += ["quit"] if quit_at_end else ["bot 100000", "quit"]
    return "\n".join(lines) + "\n", shown


def run_round(args, data, work, rng, best, number, final):
    try:
        saves = read_saves(data)
    except Failure as e:
        raise Failure(f"after round {number - 1}: {e}")
    # The last launch opens every board there is a file of.
    want = rng.choice(sorted(SAVES)) if not final else (
        ({"blocks", "hex"} - {newest(saves)}).pop() if len(saves) == 2 else newest(saves) or "blocks")
    script, shown = round_script(saves, want, final)
    script_path = os.path.join(work, "round.vts")
    with open(script_path, "w") as f:
        f.write(script)
    where = "final launch" if final else f"round {number}"
    err_path = os.path.join(work, f"round{number}.err")
    started = time.time_ns()
    with open(err_path, "w") as err:
        proc = subprocess.Popen([args.sim, "--data-dir", data, "--seed", str(rng.randrange(1, 1 << 30)), script_path],
                                stdout=subprocess.PIPE, stderr=err, text=True)
    try:
        for mode in shown:
            line = proc.stdout.readline()
            if not line:
                raise Failure(f"{where}: the game ended (exit {proc.wait()}) before its dump; "
                              f"see {err_path}:\n{open(err_path).read()[-2000:]}")
            check_resumed(json.loads(line), mode, saves[mode][0], best, where)
        killed = False
        if not final:
            deadline = time.monotonic() + rng.uniform(0, args.max_delay)
            while proc.poll() is None and time.monotonic() < deadline:
                time.sleep(0.001)
            if proc.poll() is None:
                proc.send_signal(signal.SIGKILL)
                killed = True
        proc.stdout.read()
        rc = proc.wait()
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    with open(err_path) as f:
        # Every error counts, and every warning about saved games or the preference store (a
        # damaged save is logged as a warning); warnings of play itself (a rotate tapped during a
        # turn, say) are the bot's business, not the saves'.
        complaints = [l for l in f if l.startswith("[error]") or
                      (l.startswith("[warning]") and any(w in l.lower() for w in ("save", "store", "preference")))]
    if complaints:
        raise Failure(f"{where}: the game complained:\n{''.join(complaints[:10])}")
    if not killed and rc != 0:
        raise Failure(f"{where}: exit {rc}; see {err_path}")
    # A temporary file written in this round (an older one is replaced by the round's first save).
    # Temporary files are named after the record with a unique ending; the next run sweeps them.
    leftover = any(os.path.exists(t) and os.stat(t).st_mtime_ns >= started
                   for n in SAVES.values() for t in glob.glob(os.path.join(data, glob.escape(n) + ".tmp-*")))
    return killed, leftover, len(shown)


RESCUE_ROWS = 20000


def damaged_store(path):
    """A store of the game's shape with RESCUE_ROWS rows whose key index pages are all zeroed."""
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
    rows = [("PlayedTutorial", 0, 1), ("PlayedHexTutorial", 0, 1), ("highScoreSquare", 0, 4321)]
    rows += [(f"note{i}", 2, (f"value {i} " * 4).encode()) for i in range(RESCUE_ROWS)]
    db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", rows)
    db.commit()
    db.close()
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        size = int.from_bytes(data[16:18], "big")
        for at in range(size, len(data), size):
            if data[at] == 0x0A:  # a leaf page of the key index
                data[at:at + size] = bytes(size)
        f.seek(0)
        f.write(data)
    return {k: v for k, _, v in rows}


def stored_rows(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        return dict(db.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        db.close()


def rescue_rounds(args, work, rng):
    """Kills during the rescue of a damaged store; returns the number of kills that hit it."""
    source = os.path.join(work, "damaged.sqlite")
    want = damaged_store(source)
    script = os.path.join(work, "rescue.vts")
    with open(script, "w") as f:
        f.write("launch\nquit\n")
    data = os.path.join(work, "rescue")

    def fresh():
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(data)
        shutil.copy(source, os.path.join(data, "prefs.sqlite"))

    fresh()
    started = time.monotonic()
    subprocess.run([args.sim, "--data-dir", data, script], capture_output=True, check=True)
    whole = time.monotonic() - started
    hits = 0
    for number in range(1, args.rescue + 1):
        fresh()
        proc = subprocess.Popen([args.sim, "--data-dir", data, script],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0, whole))
        hits += proc.poll() is None
        proc.kill()
        proc.wait()
        done = subprocess.run([args.sim, "--data-dir", data, script], capture_output=True, text=True)
        if done.returncode != 0:
            raise Failure(f"rescue round {number}: the launch after the kill failed:\n{done.stderr[-2000:]}")
        have = stored_rows(os.path.join(data, "prefs.sqlite"))
        lost = [k for k in want if have.get(k) != want[k]]
        if lost:
            raise Failure(f"rescue round {number}: {len(lost)} of {len(want)} values lost, e.g. {lost[:3]}; "
                          f"files: {sorted(os.listdir(data))}")
    return hits


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sim")
    parser.add_argument("rounds", nargs="?", type=int, default=20)
    parser.add_argument("--seed", type=int, default=None, help="random source of boards, boards chosen and kill moments")
    parser.add_argument("--max-delay", type=float, default=0.5, help="latest kill, in seconds after the last check")
    parser.add_argument("--keep", action="store_true", help="keep the data folder and logs")
    parser.add_argument("--rescue", type=int, default=0, help="rounds of kills during a store rescue, first")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 31)
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="vantile-kill-")
    data = os.path.join(work, "data")
    best = {}
    kills = during_save = checks = rescue_hits = 0
    try:
        rescue_hits = rescue_rounds(args, work, rng) if args.rescue else 0
        # Both tutorials count as played, set once before any kill: the rounds are about the
        # saved games, and a store cut off while it is first made is not what they test.
        setup = os.path.join(work, "setup.vts")
        with open(setup, "w") as f:
            f.write("prefs set PlayedTutorial int 1\nprefs set PlayedHexTutorial int 1\n")
        if subprocess.run([args.sim, "--data-dir", data, setup], capture_output=True).returncode != 0:
            raise Failure("the set-up run (the tutorials' flags) failed")
        for number in range(1, args.rounds + 1):
            killed, leftover, checked = run_round(args, data, work, rng, best, number, final=False)
            kills += killed
            during_save += leftover
            checks += checked
        checks += run_round(args, data, work, rng, best, args.rounds + 1, final=True)[2]
        saves = read_saves(data)
    except Failure as e:
        print(f"kill test (seed {seed}) failed: {e}\ndata folder kept in {data}", file=sys.stderr)
        return 1
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print(f"data folder: {data}")
    if args.rescue:
        print(f"{args.rescue} store rescue rounds: {rescue_hits} killed before their launch ended, no value lost")
    print(f"{args.rounds} rounds (seed {seed}): {kills} killed, {during_save} of them while a save was being "
          f"written; {checks} resumed boards checked, every record whole; high scores {best}; files left: {sorted(saves)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
