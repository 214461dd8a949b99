#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in the release and the asan preset, and
# the browser build's page test after the release tests (it checks the page against release's driver).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for preset in release asan; do
  echo "=== $preset ==="
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
  if [ "$preset" = release ]; then
    echo "=== web ==="
    scripts/test-web.sh build/release/app/vantile-sim
  fi
done
