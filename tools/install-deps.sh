#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, when missing,
# and the packages named as arguments.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
          libfreetype-dev fonts-dejavu-core libjpeg-dev libpng-dev zlib1g-dev libpixman-1-dev libcairo2-dev libsdl2-dev
          clang libclang-rt-dev lld "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q "${missing[@]}"
fi
