#!/usr/bin/env bash
# Runs one scenario script through the headless driver with a fresh data folder and a fixed seed.
set -u
sim="$1"; script="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$sim" --data-dir "$dir" --seed 1 "$script"
