#!/usr/bin/env bash
# The Debian packages the browser build and its test need beyond the native ones: emscripten,
# what unpacks and prepares the libraries' source packages, and Chromium for the test.
set -euo pipefail

packages=(emscripten dpkg-dev tcl nodejs chromium fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  # node may come from elsewhere; any node on PATH will do.
  if [ "$p" = nodejs ] && command -v node >/dev/null; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "web: installing ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
