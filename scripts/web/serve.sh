#!/usr/bin/env bash
# Serves build/web on http://127.0.0.1:8018/ (PORT=... to change it).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ ! -f "$root/build/web/index.html" ]; then
  echo "serve-web: no build/web/index.html; run make web first" >&2
  exit 1
fi
exec node "$root/scripts/web/serve.mjs" "$root/build/web" "${PORT:-8018}"
