#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb picks a free display number itself (-displayfd),
# so any number of these run side by side without two taking the same display, as `xvfb-run -a`
# can when started at the same moment.
#   scripts/with-xvfb.sh COMMAND [ARGS...]       (the screen: $XVFB_SCREEN, default 1280x2200x24)
set -euo pipefail
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed (scripts/install-deps.sh installs it)"; exit 1; }
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x2200x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
read -r number <"$fifo" || true
[ -n "${number:-}" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
status=0
DISPLAY=":$number" "$@" || status=$?
exit $status
