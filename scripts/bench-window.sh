#!/usr/bin/env bash
# Measures the game's window against a bare SDL window + renderer of the same size on one
# virtual display, and prints the three ratios:
#   start to first present (game / bare), peak memory in a busy level (game - bare, MiB),
#   a busy level's frame, update and draw (game / bare clear-and-present).
# Beside them, the bare window that also draws one textured triangle a frame: the memory that
# drawing any picture at all costs the renderer.
#   scripts/bench-window.sh [BUILD_DIR]   (default build/release; RUNS=N runs of each, default 5)
# The game's sprite cache and data folder start empty in the first run (the "cold" start) and
# are kept for the others, as for a player's second start; each busy level starts from a new
# profile. Benchmarks only: nothing here passes or fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
runs="${RUNS:-5}"
width=1280
height=768

if [ -z "${HOOKSTONE_BENCH_DISPLAY:-}" ]; then
  [ -f "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHOOKSTONE_TESTS=OFF -DHOOKSTONE_BENCH=OFF > /dev/null
  cmake --build "$build" -j "${JOBS:-4}" --target hookstone hookstone_bare_window > /dev/null
  exec env HOOKSTONE_BENCH_DISPLAY=1 xvfb-run -a -s '-screen 0 1600x1000x24' "$0" "$@"
fi

game="$build/hookstone"
bare="$build/tools/hookstone_bare_window"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"

field() { # NAME LINE: the value of NAME=... in LINE
  sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<< "$2"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf 'frames 1\n' > "$work/start.script"
# A busy level under way: the hook thrown once, then frames timed.
printf 'run 4\ntap 0 -1\nframes 400\n' > "$work/busy.script"

game_run() { # DATA_DIR SCRIPT ARGS...: the stats line of one run, the start time measured from here
  local data="$1" script="$2"; shift 2
  local t0 line
  t0=$(date +%s%N)
  line=$(HOOKSTONE_WINDOW_STATS=1 "$game" --window "${width}x${height}" --data-dir "$data" --seed 3 "$@" \
    --script "$script" 2>&1 >/dev/null | grep '^window ')
  echo "$line start-ns=$(( $(field first-present-ns "$line") - t0 ))"
}

for i in $(seq "$runs"); do
  t0=$(date +%s%N)
  line=$("$bare" "$width" "$height" 600)
  echo "$line start-ns=$(( $(field first-present-ns "$line") - t0 ))" >> "$work/bare"
  XDG_CACHE_HOME="$work/textured-cache" "$bare" "$width" "$height" 600 textured >> "$work/bare-textured"
  game_run "$work/data" "$work/start.script" >> "$work/start"
  rm -rf "$work/busy-data"
  game_run "$work/busy-data" "$work/busy.script" --level 50 >> "$work/busy"
done

bare_start=$(while read -r l; do field start-ns "$l"; done < "$work/bare" | median)
bare_rss=$(while read -r l; do field peak-rss-kib "$l"; done < "$work/bare" | median)
bare_frame=$(while read -r l; do field frame-us "$l"; done < "$work/bare" | median)
textured_rss=$(while read -r l; do field peak-rss-kib "$l"; done < "$work/bare-textured" | median)
cold_start=$(head -1 "$work/start" | { read -r l; field start-ns "$l"; })
game_start=$(tail -n +2 "$work/start" | while read -r l; do field start-ns "$l"; done | median)
game_rss=$(while read -r l; do field peak-rss-kib "$l"; done < "$work/busy" | median)
game_frame=$(tail -n +2 "$work/busy" | while read -r l; do field frame-us "$l"; done | median)

awk -v bs="$bare_start" -v cs="$cold_start" -v gs="$game_start" -v br="$bare_rss" -v gr="$game_rss" \
    -v tr="$textured_rss" -v bf="$bare_frame" -v gf="$game_frame" -v runs="$runs" -v size="${width}x${height}" 'BEGIN {
  printf "window %s, medians of %d runs (the start: of the runs after the first, which found no sprite cache and no profile)\n", size, runs
  printf "start to first present: game %.0f ms, bare %.0f ms: %.2fx (target 1.3x; cold start %.0f ms: %.2fx)\n",
    gs / 1e6, bs / 1e6, gs / bs, cs / 1e6, cs / bs
  printf "peak memory in a busy level: game %.1f MiB, bare %.1f MiB: %+.1f MiB (target +25 MiB)\n",
    gr / 1024, br / 1024, (gr - br) / 1024
  printf "  the bare window drawing one textured triangle a frame: %.1f MiB (%+.1f MiB); the game over it: %+.1f MiB\n",
    tr / 1024, (tr - br) / 1024, (gr - tr) / 1024
  printf "busy level frame: game %.0f us, bare clear-and-present %.0f us: %.2fx (target 3x)\n", gf, bf, gf / bf
}'
