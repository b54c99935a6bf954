#!/usr/bin/env bash
# Makes the AppStream screenshots (packaging/screenshots/) with the game itself, in a 1280 x 768
# window on a virtual display:  scripts/screenshots.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release}/hookstone"
out=packaging/screenshots
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shoot() { # NAME ARGS... with the script on standard input
  local name="$1"; shift
  cat > "$work/$name.script"
  rm -rf "$work/data"
  xvfb-run -a -s '-screen 0 1600x1000x24' "$game" --data-dir "$work/data" --seed 3 "$@" \
    --script "$work/$name.script" --screenshot "$out/$name.png" > /dev/null
}

shoot level --level 12 <<'SCRIPT'
run 4
tap 0.8 -1
run 0.6
SCRIPT
shoot menu <<'SCRIPT'
pref set LevelCurentKey int 8
pref set ScorePlayer float 12450
scene NewMainMenu
run 1.5
SCRIPT
shoot handbook <<'SCRIPT'
pref set LevelCurentKey int 8
scene NewMainMenu
run 1
click HandBookClick
run 1.5
SCRIPT
ls -l "$out"
