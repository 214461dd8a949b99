#!/usr/bin/env bash
# The browser test: builds build/web (scripts/build-web.sh installs emscripten and Chromium when
# they are missing), installs the pinned puppeteer-core into build/web-test, then plays the page in
# headless Chromium with touch and checks the project's scripts in it against the native headless
# driver. Fails, never skips, when anything it needs is missing.
#   scripts/test-web.sh [NATIVE_VANTILE_SIM]   (default: the release preset's, built here first)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
puppeteer_version=24.43.1  # 25.x needs a newer Node than Debian's
if [ $# -ge 1 ]; then
  sim="$1"
  [ -x "$sim" ] || { echo "FAIL: $sim is missing"; exit 1; }
else
  # The native driver the page is checked against: the release preset's, brought up to date.
  "$root/scripts/install-deps.sh"
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target vantile-sim)
  sim="$root/build/release/app/vantile-sim"
fi
"$root/scripts/build-web.sh"
work="$root/build/web-test"
mkdir -p "$work"
installed=$(node -p "try { require('$work/node_modules/puppeteer-core/package.json').version } catch (e) { '' }")
if [ "$installed" != "$puppeteer_version" ]; then
  echo '{ "private": true }' >"$work/package.json"
  npm install --no-audit --no-fund --prefix "$work" "puppeteer-core@$puppeteer_version"
fi
exec node "$root/web/test/page-test.mjs" "$sim"
