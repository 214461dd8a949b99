#!/usr/bin/env bash
# Plays one script twice with the same seed, each time in a fresh data folder of the same name,
# and fails unless both runs print the same dumps. A third run with another seed must differ, so
# the check cannot pass on a game that ignores its seed.
set -u
sim="$1"; script="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # seed, output file
  rm -rf "$work/data"
  "$sim" --data-dir "$work/data" --seed "$1" "$script" >"$2" 2>"$2.err"
  local rc=$?
  if [ $rc -ne 0 ]; then
    echo "seed $1: exit $rc"; cat "$2.err"; exit 1
  fi
}
run 7 "$work/a"
run 7 "$work/b"
run 8 "$work/c"
if ! cmp -s "$work/a" "$work/b"; then
  echo "the same seed and script gave different dumps:"
  diff <(tr ',' '\n' <"$work/a") <(tr ',' '\n' <"$work/b") | head -40
  exit 1
fi
if [ "$(wc -l <"$work/a")" -lt 1 ]; then
  echo "the script printed no dump"; exit 1
fi
# The seed itself shows in the dump and the log; the boards must differ too.
boards() { grep -o '"board":{"cells":\[[^}]*}' "$1"; }
if [ "$(boards "$work/a")" = "$(boards "$work/c")" ]; then
  echo "seeds 7 and 8 left the same boards: the seed does not reach the game"; exit 1
fi
echo "same seed, same $(wc -l <"$work/a") dumps ($(wc -c <"$work/a") bytes)"
