#!/usr/bin/env bash
# Fails when the engine or the game includes a backend header; only src/platform/sdl may.
set -u
root="${1:-$(dirname "$0")/..}"
hits=$(grep -rnE '#\s*include\s*[<"](SDL|SDL2/)' "$root/src/engine" "$root/src/game" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "Backend headers outside src/platform/sdl:"
  echo "$hits"
  exit 1
fi
echo "layering ok"
