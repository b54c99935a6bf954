#!/usr/bin/env bash
# The browser build's tests: the page played in headless Chromium, then the same headless
# scripts run natively and under node, which must print the same.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
scripts/web/install-tools.sh
status=0
node scripts/web/test.mjs build/web || status=1
cmake --build build/web-host --target hookstone -j "${JOBS:-4}" >/dev/null
scripts/web/compare-headless.sh build/web-host/hookstone build/web/hookstone.js || status=1
exit $status
