#!/usr/bin/env bash
# The browser build's tests: the page played in headless Chromium, then the same headless
# scripts run natively and under node, which must print the same.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
scripts/web/install-tools.sh
status=0
node scripts/web/test.mjs build/web || status=1
# The native side: the test build when there is one (CI has just run make test, and a seed
# plays the same in it as in Release), else a Release build beside the page's sound tool.
native=build/web-host
[ -f build/test/CMakeCache.txt ] && native=build/test
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --build "$native" --target hookstone -j "${JOBS:-4}" >"$log" 2>&1 ||
  { tail -n 30 "$log" >&2; echo "web-test: building the native game in $native failed" >&2; exit 1; }
scripts/web/compare-headless.sh "$native/hookstone" build/web/hookstone.js || status=1
exit $status
