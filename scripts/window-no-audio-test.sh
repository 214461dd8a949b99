#!/usr/bin/env bash
# The window on a machine with no sound: SDL is given an audio driver that does not exist. The
# game must start, play a move (its sounds asked for as usual) and quit cleanly, with one log
# line about the missing device and no error.
# usage: window-no-audio-test.sh VANTILE_EXECUTABLE
set -u
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/play.vts" <<'VTS'
prefs set PlayedTutorial int 1
prefs set PlayedHexTutorial int 1
launch
settle
tap blocks
settle
drag 0 4 4
settle
expect sounds contains "objectPlaceOnGrid"
expect errors == []
quit
VTS
SDL_AUDIODRIVER=no-such-audio-driver timeout 120 "$(dirname "$0")/with-xvfb.sh" \
  "$game" --data-dir "$dir/data" --seed 1 --script "$dir/play.vts" --fast >/dev/null 2>"$dir/log"
status=$?
if [ $status -ne 0 ]; then
  echo "FAIL: the game exited with $status"; tail -20 "$dir/log"; exit 1
fi
lines=$(grep -ci 'audio' "$dir/log" | tr -d ' ')
if [ "$lines" != "1" ] || ! grep -q 'No audio device' "$dir/log"; then
  echo "FAIL: expected one line about the missing audio device, found $lines:"; grep -i 'audio' "$dir/log"; exit 1
fi
if grep -q '^\[error\]' "$dir/log"; then
  echo "FAIL: errors logged:"; grep '^\[error\]' "$dir/log"; exit 1
fi
echo "ok: $(grep 'No audio device' "$dir/log")"
