#!/usr/bin/env bash
# Installs everything the build, the tests and the benchmarks need on Debian 12.
# Idempotent: when every package is present it only checks, quietly.
set -euo pipefail

# Never wine32: it cannot run on these machines, and /usr/bin/wine would pick it. The i686
# build runs in an emulated machine instead (qemu, and debootstrap to make its disk).
packages=(
  make cmake ninja-build ccache g++ clang libclang-rt-14-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64
  wine wine64 fonts-wine
  googletest libbenchmark-dev
  xvfb xdotool xclip x11-utils imagemagick
  file zip unzip python3
  mandoc man-db
  qemu-system-x86 debootstrap e2fsprogs
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
