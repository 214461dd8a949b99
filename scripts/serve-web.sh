#!/usr/bin/env bash
# Serves build/web for a local try: scripts/serve-web.sh [PORT] [HOST] (default 8080 on 127.0.0.1).
# To open it on a phone on the same network, pass the machine's address on that network as HOST.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exec node "$root/web/serve.mjs" "$root/build/web" "${1:-8080}" "${2:-127.0.0.1}"
