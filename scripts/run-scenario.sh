#!/usr/bin/env bash
# Runs one scenario script through the headless driver with a fresh data folder and a fixed seed,
# in English unless the script names its language on a line "# language: CODE".
# A line "# relaunch" ends one process and starts the next on the same data folder: the part
# after it plays what the next launch of the game finds (each part has its own launch and quit).
set -u
sim="$1"; script="$2"
language=$(sed -n 's/^# language: *\([A-Za-z_-]*\).*/\1/p' "$script" | head -n 1)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if ! grep -q '^# relaunch[[:space:]]*$' "$script"; then
  "$sim" --data-dir "$dir" --seed 1 --language "${language:-en}" "$script"
  exit $?
fi
# The parts sit in a folder of their own that sees the script's included scripts.
parts="$dir/parts"
mkdir "$parts"
[ -d "$(dirname "$script")/include" ] && ln -s "$(cd "$(dirname "$script")" && pwd)/include" "$parts/include"
awk -v out="$parts/part" 'BEGIN { n = 0 } /^# relaunch[[:space:]]*$/ { n++; next } { print > (out n ".vts") }' "$script"
data="$dir/data"
mkdir "$data"
for part in $(cd "$parts" && ls part*.vts | sort -V); do
  # An error names a line of its part; the part's name says which.
  echo "--- $part of the script (line numbers count from its start)" >&2
  "$sim" --data-dir "$data" --seed 1 --language "${language:-en}" "$parts/$part" || exit $?
done
