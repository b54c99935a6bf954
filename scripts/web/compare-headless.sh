#!/usr/bin/env bash
# Runs the same headless scripts natively and with the browser build under node: a seed must
# play the same everywhere, so the dumps must match line for line.
#   scripts/web/compare-headless.sh NATIVE_BINARY PAGE_JS
set -euo pipefail
native=$1
page=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

passed=0
failed=0
# name | arguments | script (\n between lines)
cases=(
  "splash to level 1|--seed 7|run 1\ndump\ntap 0 0\nrun 3\ndump\nrun 4\ndump"
  "three throws in level 1|--seed 11 --level 1|run 6\ntap 0 -2.35\nrun 5\ndump\ntap 0 -2.35\nrun 5\ntap 0 -2.35\nrun 5\ndump"
  "the autoplayer, levels 1 and 2|--seed 3 --autoplay --levels 1-2|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name args script <<<"$entry"
  # The same folder name on both sides, so that the dumps' log lines name the same paths.
  dir=$out/data
  rm -rf "$dir"
  read -r -a argv <<<"$args"
  [ -n "$script" ] && argv+=(--script -)
  printf "$script\n" | "$native" --headless --data-dir "$dir" "${argv[@]}" >"$out/native.txt" 2>"$out/native.err" || true
  rm -rf "$dir"
  printf "$script\n" | node "$page" --headless --data-dir "$dir" "${argv[@]}" >"$out/web.txt" 2>"$out/web.err" || true
  # The analytics client id is drawn from the device, never from the seed; the data folder is
  # the page's preloaded one, not the source tree's.
  sed -i -e 's/"GoogleAnalytics.clientID":"[^"]*"/"GoogleAnalytics.clientID":"-"/g' \
    -e 's/, data from [^"]*"/, data from -"/g' "$out/native.txt" "$out/web.txt"
  if [ ! -s "$out/native.txt" ]; then
    echo "FAIL  $name: the native run printed nothing"; sed 's/^/      /' "$out/native.err" | head -5; failed=$((failed + 1))
  elif cmp -s "$out/native.txt" "$out/web.txt"; then
    echo "ok    $name ($(wc -l <"$out/native.txt") lines alike)"; passed=$((passed + 1))
  else
    echo "FAIL  $name: the browser build printed otherwise"
    diff <(tr ',' '\n' <"$out/native.txt") <(tr ',' '\n' <"$out/web.txt") | head -20 | sed 's/^/      /' || true
    sed 's/^/      web stderr: /' "$out/web.err" | head -5 || true
    failed=$((failed + 1))
  fi
done
echo "web-headless: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
