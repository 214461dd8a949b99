#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the release preset (its tests and every
# benchmark once), the browser build's page test (checked against release's driver), the asan
# preset, and the fuzz preset (a build and a short run of every target, so that neither rots).
# Each stage says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "=== $name ==="
  "$@"
  echo "=== $name: $((SECONDS - start)) s ==="
}
build_and_test() {
  cmake --preset "$1"
  cmake --build --preset "$1"
  ctest --preset "$1" -j "$(nproc)"
}
stage release build_and_test release
stage web scripts/test-web.sh build/release/app/vantile-sim
stage asan build_and_test asan
stage fuzz scripts/fuzz.sh all 10000
echo "=== all stages passed in $SECONDS s ==="
