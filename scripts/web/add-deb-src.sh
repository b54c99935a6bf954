#!/usr/bin/env bash
# Lets `apt-get source` work: adds a deb-src twin of every deb entry the machine already has
# (same mirrors, suites and components), once, then refreshes the lists.
set -euo pipefail

target=/etc/apt/sources.list.d/hookstone-deb-src.sources
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# Already able to fetch sources? A deb-src entry is not enough: its lists must have been fetched
# too (an image may ship without any apt lists).
lists=$(apt-get indextargets --format '$(FILENAME)' 'Created-By: Sources' 2>/dev/null || true)
if [ -n "$lists" ]; then
  for list in $lists; do
    compgen -G "${list%Sources*}Sources*" >/dev/null && exit 0
  done
  echo "add-deb-src: the deb-src lists were never fetched; apt-get update"
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
  exit 0
fi

stanzas=""
# deb822 files: copy each stanza whose Types include deb, as deb-src.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  [ "$f" = "$target" ] && continue
  stanzas+=$(awk '
    BEGIN { RS=""; FS="\n" }
    {
      deb = 0; out = ""
      for (i = 1; i <= NF; i++) {
        line = $i
        if (line ~ /^#/) continue
        if (line ~ /^Types:/) { if (line ~ /[ \t]deb([ \t]|$)/) deb = 1; line = "Types: deb-src" }
        out = out line "\n"
      }
      if (deb) printf "%s\n", out
    }' "$f")
  stanzas+=$'\n\n'
done
# One-line sources.list entries.
if [ -f /etc/apt/sources.list ]; then
  while read -r kind rest; do
    [ "$kind" = "deb" ] || continue
    read -r -a words <<<"$rest"
    opts=""; if [[ ${words[0]} == \[* ]]; then opts=${words[0]}; words=("${words[@]:1}"); fi
    opts=${opts#[}; opts=${opts%]}
    stanzas+="Types: deb-src"$'\n'"URIs: ${words[0]}"$'\n'"Suites: ${words[1]}"$'\n'"Components: ${words[*]:2}"$'\n'
    [[ $opts == *signed-by=* ]] && stanzas+="Signed-By: ${opts#*signed-by=}"$'\n'
    stanzas+=$'\n'
  done < /etc/apt/sources.list
fi

if [ -z "${stanzas//[$'\n']/}" ]; then
  echo "add-deb-src: no deb entries found in /etc/apt; add a deb-src line by hand" >&2
  exit 1
fi
echo "add-deb-src: writing $target"
printf '%s\n' "$stanzas" | $sudo tee "$target" >/dev/null
$sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
