#!/usr/bin/env bash
# Installs what is missing, builds optimised, and runs the firmware on the host with
# the demo's resource image (demo/, packed by the build) for a few seconds, saving
# every shown frame. Arguments go to the host program and override these defaults,
# for example: ./run.sh --touch demo/tap.touch --time 10
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF
cmake --build build/release -j4
frames=build/release/frames
rm -rf "$frames"
mkdir -p "$frames"
status=0
build/release/korvel --image build/release/korvel-demo.img --frames "$frames" --time 3 "$@" || status=$?
echo "Frames are in $frames"
exit $status
