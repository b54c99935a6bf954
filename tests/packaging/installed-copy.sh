#!/usr/bin/env bash
# Installs the built game into a scratch prefix and checks what a desktop and a packager see:
# the desktop entry and the AppStream metadata pass their validators, the icons are there, and
# the installed tree, moved elsewhere, still finds its data and plays a headless script. Data
# that is missing or incomplete stops the game with a message naming the folder.
#   installed-copy.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" > /dev/null; then echo "$tool is not installed (scripts/install-deps.sh --test)"; exit 77; fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cmake --install "$build" --prefix "$work/first" > /dev/null
mv "$work/first" "$work/moved"
prefix="$work/moved"
echo "installed size: $(du -sh "$prefix" | cut -f1)"
id=io.github.hookstone.Hookstone

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not validate"
for icon in scalable/apps/$id.svg 64x64/apps/$id.png 128x128/apps/$id.png 256x256/apps/$id.png; do
  [ -s "$prefix/share/icons/hicolor/$icon" ] || fail "no icon $icon"
done
[ -s "$prefix/share/doc/hookstone/copyright" ] || fail "no copyright file"
grep -q "CC-BY-4.0" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo names no licence for the art"
# Every screenshot the metainfo shows is one scripts/screenshots.sh made, in the tree.
for shot in $(grep -o 'packaging/screenshots/[a-z-]*\.png' "$prefix/share/metainfo/$id.metainfo.xml"); do
  [ -s "$source/$shot" ] || fail "no $shot"
done

# The moved copy plays from its own data, not the source tree's.
run() { env -u HOOKSTONE_ASSETS "$@" --headless --data-dir "$work/data" --script - > "$work/out" 2> "$work/err"; }
printf 'run 1\ndump\n' | run "$prefix/bin/hookstone" || fail "the moved copy did not run: $(cat "$work/err")"
grep -q '"scene":"PlashScreen"' "$work/out" || fail "the moved copy's dump: $(cat "$work/out")"
grep -q "data from $prefix/share/hookstone" "$work/data/hookstone.log" || fail "the log does not name the moved data folder"
"$prefix/bin/hookstone" --version | grep -qx "hookstone [0-9.]*" || fail "--version"

# The executable alone, and a data folder with a part missing.
mkdir -p "$work/lonely/bin"
cp "$prefix/bin/hookstone" "$work/lonely/bin/"
status=0; printf 'dump\n' | run "$work/lonely/bin/hookstone" || status=$?
[ "$status" = 1 ] || fail "without data the exit status is $status, not 1"
grep -q "$work/lonely/share/hookstone does not exist" "$work/err" || fail "without data: $(cat "$work/err")"
rm -r "$prefix/share/hookstone/resources/AudioClip"
status=0; printf 'dump\n' | run "$prefix/bin/hookstone" || status=$?
[ "$status" = 1 ] || fail "without sounds the exit status is $status, not 1"
grep -q "$prefix/share/hookstone is incomplete: no resources/AudioClip/sounds" "$work/err" || fail "without sounds: $(cat "$work/err")"
