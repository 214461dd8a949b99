#!/usr/bin/env bash
# Runs one scenario script through the headless driver with a fresh data folder and a fixed seed,
# in English unless the script names its language on a line "# language: CODE".
set -u
sim="$1"; script="$2"
language=$(sed -n 's/^# language: *\([A-Za-z_-]*\).*/\1/p' "$script" | head -n 1)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$sim" --data-dir "$dir" --seed 1 --language "${language:-en}" "$script"
