#!/usr/bin/env bash
# Installs what is missing, builds optimised, and runs the coffee-machine firmware on
# the host with the bundled resource image. Arguments go to the host program.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF
cmake --build build/release
if [ -x build/release/korvel ]; then
    exec build/release/korvel "$@"
fi
echo "The firmware program is not part of the build yet: the libraries and tools were built."
