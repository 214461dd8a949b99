#!/usr/bin/env bash
# Fails when the engine or the game includes a backend header; only src/platform/sdl may. The
# game's rules include nothing of the project but themselves and the coordinate type.
set -u
root="${1:-$(dirname "$0")/..}"
hits=$(grep -rnE '#\s*include\s*[<"](SDL|SDL2/)' "$root/src/engine" "$root/src/game" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "Backend headers outside src/platform/sdl:"
  echo "$hits"
  exit 1
fi
rules=$(grep -rnE '#\s*include\s*"' "$root/src/game/rules" 2>/dev/null |
  grep -vE '#\s*include\s*"game/(rules/[A-Za-z0-9_]+\.h|Vector2Int\.h)"')
if [ -n "$rules" ]; then
  echo "The rules include more than the rules:"
  echo "$rules"
  exit 1
fi
echo "layering ok"
