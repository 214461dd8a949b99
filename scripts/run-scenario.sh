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
parts="$dir/parts"
mkdir "$parts"
touch "$parts/part0"
awk -v out="$parts/part" 'BEGIN { n = 0 } /^# relaunch[[:space:]]*$/ { n++; next } { print > (out n) }' "$script"
data="$dir/data"
mkdir "$data"
count=$(ls "$parts" | wc -l)
for part in $(ls "$parts" | sort -V); do
  # An error names a line of its part; the part's number says which.
  [ "$count" -gt 1 ] && echo "--- $part of the script (line numbers count from its start)" >&2
  "$sim" --data-dir "$data" --seed 1 --language "${language:-en}" "$parts/$part" || exit $?
done
