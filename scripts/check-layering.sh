#!/usr/bin/env bash
# Fails when the engine or the game includes a backend header (only src/platform/sdl may), when
# the driver (app/driver) includes a game header other than the game's probe, or when the game's
# rules include anything of the project but themselves and the coordinate type.
set -u
root="${1:-$(dirname "$0")/..}"
status=0
hits=$(grep -rnE '#\s*include\s*[<"](SDL|SDL2/)' "$root/src/engine" "$root/src/game" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "Backend headers outside src/platform/sdl:"
  echo "$hits"
  status=1
fi
hits=$(grep -rnE '#\s*include\s*"game/' "$root/app/driver" 2>/dev/null | grep -vE '#\s*include\s*"game/probe/')
if [ -n "$hits" ]; then
  echo "The driver includes game headers besides the probe (game/probe/):"
  echo "$hits"
  status=1
fi
hits=$(grep -rnE '#\s*include\s*"' "$root/src/game/rules" 2>/dev/null |
  grep -vE '#\s*include\s*"game/(rules/[A-Za-z0-9_]+\.h|Vector2Int\.h)"')
if [ -n "$hits" ]; then
  echo "The rules include more than the rules:"
  echo "$hits"
  status=1
fi
[ $status -eq 0 ] && echo "layering ok"
exit $status
