#!/usr/bin/env python3
"""Records the headless mixer's output of one game and checks it for clipping and silence.

Runs vantile-sim with --record-audio on the given script (music on), then reads the WAV file:
- it is mono 16-bit 44.1 kHz and as long as the frames the run took;
- no sample reaches full scale (the mix never clips), and the mixer clamped none;
- with the music on, no second after the music has faded in is silent (RMS under -50 dBFS);
- the effects stand out over the music (the loudest moments are well above the music's level).
Prints the levels it measured.

usage: check-audio-recording.py VANTILE_SIM SCRIPT
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave
from array import array

RATE = 44100


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def db(x):
    return 20 * math.log10(x) if x > 0 else -180.0


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    sim, script = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp()
    try:
        path = os.path.join(work, "game.wav")
        with open(script) as f:
            text = f.read()
        dump = os.path.join(work, "state.json")
        text = text.replace("\nquit\n", "\ndump %s\nquit\n" % dump)
        run = subprocess.run([sim, "--data-dir", os.path.join(work, "data"), "--seed", "7", "--record-audio", path, "-"],
                             input=text, capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            fail("the game did not play to its end (exit %d): %s" % (run.returncode, run.stderr[-2000:]))
        with open(dump) as f:
            state = json.load(f)
        with wave.open(path) as w:
            if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, RATE):
                fail("not mono 16-bit 44.1 kHz: %r" % (w.getparams(),))
            samples = array("h", w.readframes(w.getnframes()))
        if sys.byteorder != "little":
            samples.byteswap()
        seconds = len(samples) / RATE
        expected = state["frame"] * 735
        # The frames before launch are recorded too (none, or a few).
        if not expected <= len(samples) <= expected + 735 * 5:
            fail("%d samples recorded for %d frames" % (len(samples), state["frame"]))
        clamped = [line for line in run.stderr.splitlines() if "Audio recording:" in line]
        if not clamped or not clamped[-1].rstrip().endswith(" 0 clamped"):
            fail("the mixer clamped samples: %s" % clamped)
        peak = max(abs(s) for s in samples) / 32768
        full = sum(1 for s in samples if abs(s) >= 32767)
        if full:
            fail("%d samples at full scale" % full)
        # One-second windows, after the music's first half second of fade-in.
        rms = []
        for start in range(RATE, len(samples) - RATE + 1, RATE):
            block = samples[start:start + RATE]
            rms.append(math.sqrt(sum(s * s for s in block) / len(block)) / 32768)
        quietest, loudest = min(rms), max(rms)
        total = math.sqrt(sum(s * s for s in samples) / len(samples)) / 32768
        print("recording: %.1f s of %d frames, peak %.1f dBFS, RMS %.1f dBFS, seconds from %.1f to %.1f dBFS, "
              "sounds %d" % (seconds, state["frame"], db(peak), db(total), db(quietest), db(loudest),
                             len(state["sounds"])))
        if seconds < 20:
            fail("the game lasted only %.1f s" % seconds)
        if db(quietest) < -50:
            fail("a silent second in the music (%.1f dBFS at second %d)" % (db(quietest), rms.index(quietest) + 1))
        if db(peak) > -1:
            fail("the peak %.1f dBFS leaves no headroom" % db(peak))
        if db(peak) - db(total) < 6:
            fail("the effects do not stand out over the music (peak %.1f, RMS %.1f dBFS)" % (db(peak), db(total)))
        for name in ("music", "objectPlaceOnGrid", "noMoreMoves", "gameOver"):
            if name not in state["sounds"]:
                fail("%s was not played: %s" % (name, state["sounds"]))
        print("ok: no clipping and no silence")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
