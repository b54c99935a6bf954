#!/bin/sh
# The layer check itself: it passes a downward include and names an upward one.
set -eu
check="$(dirname "$0")/includes-run-downward.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/round" "$tree/frontend" "$tree/engine/core"
printf '#include "engine/core/World.h"\n' > "$tree/round/Down.cpp"
printf '#include "round/Down.h"\n' > "$tree/frontend/Menu.cpp"
"$check" "$tree" > /dev/null || { echo "downward includes were refused"; exit 1; }

printf '#include "frontend/Menu.h"\n' > "$tree/engine/core/Up.h"
if out=$("$check" "$tree"); then echo "an include from engine/ into frontend/ passed"; exit 1; fi
echo "$out" | grep -q '^engine/core/Up.h:1:' || { echo "the upward include was not named: $out"; exit 1; }
echo "the check names upward includes"
