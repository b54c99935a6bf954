#!/usr/bin/env bash
# Installs the Debian packages Hookstone needs. With no option: what building and running the
# game takes. --test adds the test framework, Xvfb and the desktop-file checkers; --bench the
# benchmark library; --package the tools that make the .deb; --fuzz clang and its fuzzing runtime. Options combine.
# Idempotent: packages already present are skipped, apt-get update runs at most once.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev fonts-dejavu-core
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libcurl4-openssl-dev libvorbis-dev
)
test_packages=(libgtest-dev libgmock-dev xvfb xauth desktop-file-utils appstream python3)
bench_packages=(libbenchmark-dev)
package_packages=(dpkg-dev file)
fuzz_packages=(clang libclang-rt-14-dev)

for option in "$@"; do
  case "$option" in
    --test) packages+=("${test_packages[@]}") ;;
    --bench) packages+=("${bench_packages[@]}") ;;
    --package) packages+=("${package_packages[@]}") ;;
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    *) echo "install-deps: unknown option '$option' (use --test, --bench, --package or --fuzz)" >&2; exit 2 ;;
  esac
done


missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
